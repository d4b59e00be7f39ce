/*
 * Reads hex text in stages, returning early when the length question is unanswered or answered No,
 * so the image then stays all zeros.
 */
#include "hex_box_reading.h"

#include "decimal_text.h"
#include "hex_codec.h"

namespace mantika {

HexBoxReading ReadHexBox(RealKind kind, const Text& hexText, char32_t decimalMark,
                         std::optional<bool> fitAnswer) {
  HexBoxReading reading;
  const HexLengthFit fit = FitHexLength(RemoveBlanks(hexText), ByteSize(kind));
  // An answer given when the length already fits is ignored.
  if (fit.question) {
    if (!fitAnswer) {
      reading.question = fit.question;
      return reading;
    }
    if (!*fitAnswer) {
      reading.refused = true;
      return reading;
    }
    reading.fittedHexText = SpacePairs(fit.fitted);
  }
  const HexBytes bytes = HexTextToBytes(kind, fit.fitted);
  reading.image = bytes.image;
  reading.badCharacters = bytes.badCharacters;
  for (char32_t ch : bytes.badCharacters) reading.messages.push_back(BadCharacterMessage(ch));
  // Bad characters do not stop this; the text is then made from an image with zeroed pairs.
  if (IsX87(kind)) reading.decimalText = DecimalTextIfValid(kind, bytes.image, decimalMark);
  return reading;
}

}  // namespace mantika
