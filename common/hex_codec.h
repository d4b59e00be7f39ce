// The hex byte text: each byte as two upper-case hex digits and one blank, most significant
// byte first. Writing and reading it, with the checks the user meets when typing bytes.
#pragma once

#include <cstdint>

#include "real_format.h"
#include "text.h"

namespace mantika {

// What the codec and the conversions need from the window they work for.
class WindowServices {
 public:
  virtual ~WindowServices() = default;
  // A message with one OK button; returns when the user has closed it.
  virtual void PlainMessageBox(const Text& message) = 0;
  // A Yes/Cancel question: 6 for Yes, 2 for anything else.
  virtual int ConfirmationDialog(const Text& question) = 0;
  // Sets the text of the hex edit box (Edit2).
  virtual void SetHexText(const Text& text) = 0;
  // Sets the text of the decimal edit box (Edit1).
  virtual void SetDecimalText(const Text& text) = 0;
};

inline constexpr int IdYes = 6;
inline constexpr int IdCancel = 2;

// Two upper-case hex digits of the low 8 bits of the value.
Text ByteToHex(int value);

// 0 to 15 for a hex digit of either case. Any other character sets HexError, shows
// "плохой символ: "<ch>"" and gives 0.
int HexDigitValue(char32_t ch, WindowServices& window);

// The byte of two characters; 0 once HexError is set. Both characters are always converted.
std::uint8_t HexPairToByte(char32_t first, char32_t second, WindowServices& window);

// "40000000" gives "40 00 00 00 ".
Text SpacePairs(const Text& text);

// Makes the blank-free text exactly 2 * byteSize characters long, asking the user first.
// Gives false when the user refused; then text and edit box are unchanged.
bool FitHexLength(Text& text, int byteSize, WindowServices& window);

// The hex byte text of the first ByteSize(kind) bytes of the image, ending in a blank.
Text ImageToHexText(RealKind kind, const ByteImage& image);

// The text with every blank (code 32) removed.
Text RemoveBlanks(const Text& text);

}  // namespace mantika
