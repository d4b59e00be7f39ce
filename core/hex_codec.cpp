/*
 * Turns byte images into hex text and hex text back into bytes; the text's first pair is the last
 * byte in memory. Reading goes through RemoveBlanks, FitHexLength and HexTextToBytes in that
 * order, since the last asserts the exact length the fit produces. Both image writers build on
 * ImageHexDigits, so their digits agree.
 */
#include "hex_codec.h"

#include <cassert>

namespace mantika {

Text ByteToHex(int value) {
  static constexpr char32_t digits[] = U"0123456789ABCDEF";
  // The mask keeps both digit indices within 0 to 15 even for a negative value: -1 gives "FF".
  const int low8 = value & 0xFF;
  return Text{digits[low8 >> 4], digits[low8 & 0x0F]};
}

Text SpacePairs(const Text& text) {
  Text result;
  result.reserve(text.size() + text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    result += text.substr(i, 2);
    result.push_back(U' ');
  }
  return result;
}

HexLengthFit FitHexLength(const Text& blankFree, int byteSize) {
  // For 4 bytes need is 8: "123" becomes "00000123", while "123456789" loses its last digit and
  // becomes "12345678".
  const std::size_t need = 2 * static_cast<std::size_t>(byteSize);
  HexLengthFit fit;
  if (blankFree.size() < need) {
    fit.question = ShortTextQuestion;
    fit.fitted = Text(need - blankFree.size(), U'0') + blankFree;
  } else if (blankFree.size() > need) {
    fit.question = LongTextQuestion;
    fit.fitted = blankFree.substr(0, need);
  } else {
    fit.fitted = blankFree;
  }
  return fit;
}

HexBytes HexTextToBytes(RealKind kind, const Text& fitted) {
  const int n = ByteSize(kind);
  assert(fitted.size() == 2 * static_cast<std::size_t>(n));
  HexBytes result;
  for (int i = 0; i < n; ++i) {
    // Both characters of a pair are always looked at, so each bad one is listed.
    const std::size_t at = 2 * static_cast<std::size_t>(i);
    const std::optional<int> hi = HexDigitValue(fitted[at]);
    const std::optional<int> lo = HexDigitValue(fitted[at + 1]);
    if (!hi) result.badCharacters.push_back(fitted[at]);
    if (!lo) result.badCharacters.push_back(fitted[at + 1]);
    // Once a bad character is listed no later pair is stored, so hi and lo are dereferenced only
    // when both hold a digit. Pair 0 goes to image[n - 1].
    if (result.badCharacters.empty())
      result.image[n - 1 - i] = static_cast<std::uint8_t>(*hi * 16 + *lo);
  }
  return result;
}

Text BadCharacterMessage(char32_t ch) { return U"плохой символ: \"" + Text(1, ch) + U"\""; }

Text ImageToHexText(RealKind kind, const ByteImage& image) {
  const HexDigits hex = ImageHexDigits(kind, image);
  Text text(hex.View().begin(), hex.View().end());
  text += U' ';
  return text;
}

std::string ImageToHexAscii(RealKind kind, const ByteImage& image) {
  return std::string(ImageHexDigits(kind, image).View());
}

HexDigits ImageHexDigits(RealKind kind, const ByteImage& image) {
  static constexpr char digits[] = "0123456789ABCDEF";
  HexDigits hex;
  for (int i = ByteSize(kind) - 1; i >= 0; --i) {
    // The blank precedes each byte but the first, so n bytes take 3n - 1 characters.
    if (hex.size > 0) hex.text[hex.size++] = ' ';
    hex.text[hex.size++] = digits[image[static_cast<std::size_t>(i)] >> 4];
    hex.text[hex.size++] = digits[image[static_cast<std::size_t>(i)] & 0x0F];
  }
  return hex;
}

Text RemoveBlanks(const Text& text) {
  Text result;
  result.reserve(text.size());
  for (char32_t ch : text) {
    if (ch != U' ') result.push_back(ch);
  }
  return result;
}

}  // namespace mantika
