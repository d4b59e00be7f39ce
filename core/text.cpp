/*
 * Converts between UTF-8 bytes and texts of whole code points, with two small helpers for byte
 * strings. DecodeUtf8 holds the rules of validity: IsUtf8 and the strict FromUtf8 run it along a
 * string, and the lenient FromUtf8 goes piece by piece once the strict one has failed. ToUtf8
 * sizes its result first and lets EncodeUtf8 fill it.
 */
#include "text.h"

#include <cassert>
#include <cstdint>
#include <cstring>

namespace mantika {

// Only success moves i, so a caller can replace the byte and go on; cp may hold a partial value
// after a failure.
bool DecodeUtf8(std::string_view s, std::size_t& i, char32_t& cp) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  int extra;
  char32_t min;
  if (b < 0x80) {
    cp = b;
    ++i;
    return true;
  } else if ((b & 0xE0) == 0xC0) {
    // min is the smallest value that needs this length: C0 80 gives 0, below 0x80, and is refused
    // as overlong.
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
    // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += extra + 1;
  return true;
}

bool IsUtf8(std::string_view s) {
  char32_t cp;
  for (std::size_t i = 0; i < s.size();) {
    // The common case, ASCII, eight bytes at a time.
    std::uint64_t eight;
    // The size test must come first, since the copy reads eight bytes. The mask takes the top bit
    // of each byte, so byte order does not matter.
    if (i + 8 <= s.size() &&
        (std::memcpy(&eight, s.data() + i, 8), (eight & 0x8080808080808080u) == 0)) {
      i += 8;
    } else if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
    } else if (!DecodeUtf8(s, i, cp)) {
      return false;
    }
  }
  return true;
}

bool FromUtf8(std::string_view s, Text& out) {
  out.clear();
  out.reserve(s.size());
  char32_t cp;
  for (std::size_t i = 0; i < s.size();) {
    if (!DecodeUtf8(s, i, cp)) return false;
    out.push_back(cp);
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
    // The lead byte only proposes a length; the strict decoder judges the piece. C3 41 fails as a
    // pair, so C3 becomes U+FFFD and 41 is then read as A.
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

int EncodeUtf8(char32_t cp, char out[4]) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

namespace {

// The bytes EncodeUtf8 writes for a code point (what is no character becomes U+FFFD).
int Utf8Length(char32_t cp) {
  if (cp < 0x80) return 1;
  if (cp < 0x800) return 2;
  // Surrogates need no test of their own: they lie below 0x10000 and count 3, as U+FFFD does.
  if (cp < 0x10000 || cp > 0x10FFFF) return 3;
  return 4;
}

}  // namespace

std::string ToUtf8(const Text& text) {
  // Measured, then written in place: appending each character's bytes was a fifth of a
  // rejected pattern's line.
  std::size_t length = 0;
  for (const char32_t cp : text) length += static_cast<std::size_t>(Utf8Length(cp));
  std::string out(length, '\0');
  char* at = out.data();
  for (const char32_t cp : text) {
    if (cp < 0x80) {
      *at++ = static_cast<char>(cp);
    } else {
      // Writes straight into the string's storage, so Utf8Length must agree with EncodeUtf8 for
      // every value.
      at += EncodeUtf8(cp, at);
    }
  }
  assert(at == out.data() + out.size());
  return out;
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::vector<std::string> SplitLines(std::string_view text) {
  // One line exists from the start, so back() is valid and an empty text gives one empty line. A
  // carriage return stays in its line.
  std::vector<std::string> lines(1);
  for (const char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

}  // namespace mantika
