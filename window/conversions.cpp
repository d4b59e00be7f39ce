/*
 * Turns decimal text into a kind's bytes by way of that kind's module variable, so the bytes
 * returned are those left after rounding.
 */
#include "conversions.h"

#include "decimal_reading.h"
#include "errors.h"
#include "hex_codec.h"
#include "module_values.h"

namespace mantika {

DecimalToHexResult DecimalTextToHex(RealKind kind, const Text& decimalText, char32_t decimalMark) {
  const DecimalReading r = ReadDecimal(kind, decimalText, decimalMark);
  // Thrown before the store, so the variable keeps its bytes.
  if (r.outcome == DecimalReading::NotANumber) throw NotAValue(decimalText);
  StoreValue(kind, *r.read);  // refuses an overflow as the window does
  DecimalToHexResult result;
  result.image = ValueImage(kind);
  result.hexText = ImageToHexText(kind, result.image);
  return result;
}

}  // namespace mantika
