/*
 * Converts between UTF-32 and UTF-16, splitting code points above 0xFFFF into surrogate pairs and
 * joining them again.
 */
#include "wide_text.h"

namespace mantika {

std::wstring ToWide(const Text& text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (char32_t ch : text) {
    if (ch < 0x10000) {
      wide.push_back(static_cast<wchar_t>(ch));
    } else {
      // U+1F600 leaves 0xF600, which gives the pair 0xD83D and 0xDE00.
      ch -= 0x10000;
      wide.push_back(static_cast<wchar_t>(0xD800 + (ch >> 10)));
      wide.push_back(static_cast<wchar_t>(0xDC00 + (ch & 0x3FF)));
    }
  }
  return wide;
}

Text FromWide(std::wstring_view wide) {
  Text text;
  text.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char32_t unit = static_cast<char16_t>(wide[i]);
    // A high surrogate at the very end has no next unit to read and falls through to the
    // replacement below.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < wide.size()) {
      const char32_t next = static_cast<char16_t>(wide[i + 1]);
      if (next >= 0xDC00 && next < 0xE000) {
        text.push_back(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    text.push_back(unit >= 0xD800 && unit < 0xE000 ? U'\uFFFD' : unit);
  }
  return text;
}

}  // namespace mantika
