// An explanation as numbered lines a student can follow, in English or Russian.
#pragma once

#include <string_view>

#include "explanation.h"
#include "value_report.h"
#include "json_writer.h"

namespace mantika {

enum class Language { English, Russian };

// A decimal number to bytes, step by step; decimal fractions are written with the mark.
void WriteExplanationLines(TextSink& out, std::string_view input, const Explanation& x,
                           Language language, char32_t mark);

// Bytes to their value: the fields, the formula of the class, the exact value.
void WriteBytesExplanationLines(TextSink& out, std::string_view input, const Inspection& in,
                                Language language, char32_t mark);

}  // namespace mantika
