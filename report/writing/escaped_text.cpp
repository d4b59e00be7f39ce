#include "escaped_text.h"

#include <cstdio>

#include "text.h"

namespace mantika {

std::string EscapedText(std::string_view bytes, std::size_t shown) {
  std::string echo;
  std::size_t i = 0;
  for (std::size_t count = 0; i < bytes.size() && (shown == 0 || count < shown); ++count) {
    const std::size_t from = i;
    char32_t ch;
    const bool decoded = DecodeUtf8(bytes, i, ch);
    if (!decoded) i = from + 1;
    if (!decoded || ch < 0x20 || ch == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(bytes[from]));
      echo += escaped;
    } else {
      echo.append(bytes.substr(from, i - from));
    }
  }
  if (i < bytes.size()) echo += "…";
  return echo;
}

}  // namespace mantika
