/*
 * Converts between UTF-8 and text of whole code points. The strict decoder rejects any malformed
 * sequence; the lenient one tries it on the full input first and falls back to decoding piece by
 * piece, putting U+FFFD where a piece fails. The encoder likewise replaces values that are no
 * valid code point, so its output is always valid UTF-8.
 */
#include "text.h"

namespace mantika {

// On false, `out` keeps the characters decoded before the bad sequence, so callers must not use it
// as a result.
bool FromUtf8(std::string_view s, Text& out) {
  out.clear();
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t cp;
    char32_t min;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      // `min` is the smallest value that needs this length. C3 A9 gives 3, then 3 * 64 + 0x29 =
      // U+00E9; C0 80 gives 0, below 0x80, and is refused.
      extra = 1, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, cp = b & 0x07, min = 0x10000;
    } else {
      return false;
    }
    if (i + extra >= s.size()) return false;  // sequence cut short
    for (int j = 1; j <= extra; ++j) {
      const unsigned char c = static_cast<unsigned char>(s[i + j]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += extra + 1;
  }
  return true;
}

Text FromUtf8(std::string_view s) {
  Text out;
  if (FromUtf8(s, out)) return out;
  // Decode leniently: each bad byte becomes one replacement character.
  out.clear();
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t len = 1;
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte only proposes a length; the strict decoder judges the slice. On failure just
    // one byte is skipped, so a cut-off E2 82 at the end gives two replacement characters.
    if ((b & 0xE0) == 0xC0) len = 2;
    if ((b & 0xF0) == 0xE0) len = 3;
    if ((b & 0xF8) == 0xF0) len = 4;
    Text one;
    if (i + len <= s.size() && FromUtf8(s.substr(i, len), one)) {
      out += one;
      i += len;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
    }
  }
  return out;
}

std::string ToUtf8(const Text& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    // Replaced before the length is chosen, so the substitute is encoded as three bytes like any
    // other character in its range.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace mantika
