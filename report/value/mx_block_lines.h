// MX blocks as text lines: each block's scale and why, a line an element, the block's errors.
#pragma once

#include "json_writer.h"
#include "mx_block.h"
#include "words.h"

namespace mantika {

void WriteQuantizationLines(TextSink& out, const MxQuantization& q, char32_t mark,
                            Language language);

}  // namespace mantika
