// The two conversions of the window programs, free of any window: decimal text to the
// stored value and its hex byte text, and hex byte text back to the value and its decimal
// text. Both windows run them; what a window adds (the analysis) comes after.
#pragma once

#include "hex_codec.h"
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

inline const Text TerminatedByUser = U"Terminated by user";
inline const Text ErrorMark = U"Error!";

// Reads the hex byte text into the variable of the kind and sets the decimal edit box
// through the window: the decimal text, then "Error!" after a bad character. Gives the bytes
// as read, or nothing when the user refused to fit the length ("Terminated by user" is then
// in the decimal box). Raises EInvalidOp after all bytes are written when the value has no
// decimal text; the decimal box then keeps its text.
struct HexToDecimalResult {
  bool completed = false;
  ByteImage image{};
};
HexToDecimalResult HexTextToDecimal(RealKind kind, const Text& hexText, char32_t decimalMark,
                                    WindowServices& window);

}  // namespace mantika
