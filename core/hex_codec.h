// The hex byte text: each byte as two upper-case hex digits and one blank, most significant
// byte first. Writing it, and reading it in two steps that only compute: fitting the length
// (which may need the user's consent) and turning the fitted text into bytes. The window or
// the command line decides how to ask and what to show.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "real_format.h"
#include "text.h"

namespace mantika {

// Two upper-case hex digits of the low 8 bits of the value.
Text ByteToHex(int value);

// 0 to 15 for a hex digit of either case; nothing for any other character.
constexpr std::optional<int> HexDigitValue(char32_t ch) {
  if (ch >= U'0' && ch <= U'9') return static_cast<int>(ch - U'0');
  if (ch >= U'a' && ch <= U'f') return static_cast<int>(ch - U'a') + 10;
  if (ch >= U'A' && ch <= U'F') return static_cast<int>(ch - U'A') + 10;
  return std::nullopt;
}

// "40000000" gives "40 00 00 00 ".
Text SpacePairs(const Text& text);

// The hex byte text of the first ByteSize(kind) bytes of the image, ending in a blank.
Text ImageToHexText(RealKind kind, const ByteImage& image);

// The same in ASCII, without the final blank: "40 00 00 00".
std::string ImageToHexAscii(RealKind kind, const ByteImage& image);
// The same held in place, for a text made for every line of input.
struct HexDigits {
  std::array<char, 3 * MaxByteSize> text{};
  std::size_t size = 0;
  std::string_view View() const { return {text.data(), size}; }
};
HexDigits ImageHexDigits(RealKind kind, const ByteImage& image);

// The text with every blank (code 32) removed.
Text RemoveBlanks(const Text& text);

inline const Text ShortTextQuestion = U"Строка короткая. Дополнить нулями слева?";
inline const Text LongTextQuestion = U"Строка длинная. Укоротить?";

// The length check of a blank-free text against 2 * byteSize characters.
struct HexLengthFit {
  // The question to ask when the length is wrong; only Yes lets the reading go on.
  std::optional<Text> question;
  // The text to read: as given when no question is needed, else as it becomes after Yes
  // (zeros put in front, or the excess cut on the right).
  Text fitted;
};
HexLengthFit FitHexLength(const Text& blankFree, int byteSize);

// The bytes of a fitted text and its bad characters.
struct HexBytes {
  // Memory order; the pair holding the first bad character and every later pair give 0.
  ByteImage image{};
  // Every character that is no hex digit, in the order they stand.
  std::vector<char32_t> badCharacters;
};
// fitted has exactly 2 * ByteSize(kind) characters; the first pair is the most significant
// byte.
HexBytes HexTextToBytes(RealKind kind, const Text& fitted);

// The message the user gets for a bad character: плохой символ: "g".
Text BadCharacterMessage(char32_t ch);

}  // namespace mantika
