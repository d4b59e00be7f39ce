/*
 * Converts between bytes and spaced hex text, and brings typed text to the length a type needs.
 * Bad digits are reported through the window and recorded in the shared HexError, which is set
 * here but not cleared, so a caller must reset it before a new text.
 */
#include "hex_codec.h"

#include "module_values.h"

namespace mantika {

Text ByteToHex(int value) {
  static constexpr char32_t digits[] = U"0123456789ABCDEF";
  const int low8 = value & 0xFF;
  return Text{digits[low8 >> 4], digits[low8 & 0x0F]};
}

int HexDigitValue(char32_t ch, WindowServices& window) {
  char32_t folded = ch;
  if (folded >= U'a' && folded <= U'f') folded = folded - U'a' + U'A';
  if (folded >= U'0' && folded <= U'9') return static_cast<int>(folded - U'0');
  if (folded >= U'A' && folded <= U'F') return static_cast<int>(folded - U'A') + 10;
  HexError = true;
  window.PlainMessageBox(U"плохой символ: \"" + Text(1, ch) + U"\"");
  return 0;
}

std::uint8_t HexPairToByte(char32_t first, char32_t second, WindowServices& window) {
  // Both digits are converted before the flag is tested, so two bad characters give two messages.
  const int hi = HexDigitValue(first, window);
  const int lo = HexDigitValue(second, window);
  if (HexError) return 0;
  return static_cast<std::uint8_t>(hi * 16 + lo);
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

bool FitHexLength(Text& text, int byteSize, WindowServices& window) {
  const std::size_t need = 2 * static_cast<std::size_t>(byteSize);
  if (text.size() == need) return true;
  if (text.size() < need) {
    if (window.ConfirmationDialog(U"Строка короткая. Дополнить нулями слева?") != IdYes) {
      return false;
    }
    // Zeros go in front, keeping the number: "1" for a 4-byte type becomes "00000001".
    text.insert(0, need - text.size(), U'0');
  } else {
    if (window.ConfirmationDialog(U"Строка длинная. Укоротить?") != IdYes) return false;
    // Cuts at the end, so the leading, most significant digits stay.
    text.resize(need);
  }
  window.SetHexText(SpacePairs(text));
  return true;
}

Text ImageToHexText(RealKind kind, const ByteImage& image) {
  Text text;
  // Each byte is put before the text so far, so image[0], the lowest, ends up last.
  for (int i = 0; i < ByteSize(kind); ++i) text = ByteToHex(image[i]) + U" " + text;
  return text;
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
