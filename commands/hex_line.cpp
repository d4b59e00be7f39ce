/*
 * Walks a UTF-8 hex text one character at a time, storing no more than the limit while still
 * counting and checking all later characters.
 */
#include "hex_line.h"

#include "hex_codec.h"

namespace mantika {

std::optional<HexLine> ReadHexLine(std::string_view utf8, std::size_t headLimit) {
  HexLine line;
  char32_t ch;
  for (std::size_t i = 0; i < utf8.size();) {
    if (!DecodeUtf8(utf8, i, ch)) return std::nullopt;
    if (ch == U' ') continue;
    if (line.head.size() < headLimit) line.head.push_back(ch);
    ++line.count;
    if (!line.firstBad && !HexDigitValue(ch)) line.firstBad = ch;
  }
  return line;
}

}  // namespace mantika
