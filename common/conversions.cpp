/*
 * Runs both conversions through the module variable of the kind: a value or its bytes are stored
 * there first and the result is read back from it.
 */
#include "conversions.h"

#include "decimal_text.h"
#include "module_values.h"

namespace mantika {

DecimalToHexResult DecimalTextToHex(RealKind kind, const Text& decimalText, char32_t decimalMark) {
  StoreValue(kind, DecimalTextToReal(decimalText, decimalMark));
  DecimalToHexResult result;
  result.image = ValueImage(kind);
  result.hexText = ImageToHexText(kind, result.image);
  return result;
}

HexToDecimalResult HexTextToDecimal(RealKind kind, const Text& hexText, char32_t decimalMark,
                                    WindowServices& window) {
  Text text = RemoveBlanks(hexText);
  const int n = ByteSize(kind);
  const bool fitted = FitHexLength(text, n, window);
  HexError = !fitted;
  HexToDecimalResult result;
  if (!fitted) {
    window.SetDecimalText(TerminatedByUser);
    return result;
  }
  // The text has the highest byte first, the variable the lowest. For a 4-byte single, i = 1 reads
  // characters 0 and 1 into position 3.
  for (int i = 1; i <= n; ++i) {
    const std::size_t at = 2 * static_cast<std::size_t>(i - 1);
    const std::uint8_t byte = HexPairToByte(text[at], text[at + 1], window);
    WriteValueByte(kind, n - i, byte);
    result.image[n - i] = byte;
  }
  window.SetDecimalText(RealToDecimalText(WidenedValue(kind), decimalMark));
  // A bad character does not stop the loop, so the mark replaces the decimal text just set.
  if (HexError) window.SetDecimalText(ErrorMark);
  result.completed = true;
  return result;
}

}  // namespace mantika
