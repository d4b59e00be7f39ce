#include "conversions.h"

#include "decimal_text.h"
#include "hex_codec.h"
#include "module_values.h"

namespace mantika {

DecimalToHexResult DecimalTextToHex(RealKind kind, const Text& decimalText, char32_t decimalMark) {
  StoreValue(kind, DecimalTextToReal(decimalText, decimalMark));
  DecimalToHexResult result;
  result.image = ValueImage(kind);
  result.hexText = ImageToHexText(kind, result.image);
  return result;
}

}  // namespace mantika
