// The windows' conversion of decimal text into the module variable of a type. The way back is
// the core's ImageToDecimalText.
#pragma once

#include "decimal_text.h"
#include "hex_box_reading.h"
#include "real_format.h"
#include "text.h"

namespace mantika {

struct DecimalToHexResult {
  ByteImage image{};
  Text hexText;
};

// Reads the decimal text, stores the value into the variable of the kind and gives its
// bytes and hex byte text. Raises EConvertError or EOverflow; then nothing has changed.
DecimalToHexResult DecimalTextToHex(RealKind kind, const Text& decimalText, char32_t decimalMark);

}  // namespace mantika
