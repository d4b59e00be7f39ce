// The two conversions of the window programs, free of any window: decimal text to the
// stored value and its hex byte text, and the bytes read from a hex byte text back to their
// decimal text. Both windows and the command line run them; what a window adds (asking,
// showing, the analysis) comes around them.
#pragma once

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

// The decimal text of the value in the image, widened to extended first. Raises EInvalidOp
// for a single or double signalling NaN and for an extended unnormal.
Text ImageToDecimalText(RealKind kind, const ByteImage& image, char32_t decimalMark);

// What the decimal box shows when the user refused to fit the length, and after a bad
// character.
inline const Text TerminatedByUser = U"Terminated by user";
inline const Text ErrorMark = U"Error!";

}  // namespace mantika
