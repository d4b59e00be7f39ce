#include "escaped_text.h"

#include <algorithm>
#include <cstdio>

#include "text.h"

namespace mantika {

std::string EscapedText(std::string_view bytes, std::size_t shown) {
  // Most texts are printable ASCII and short enough to be shown whole: copied at once.
  if (shown == 0 || bytes.size() <= shown) {
    std::size_t run = 0;
    while (run < bytes.size() && static_cast<unsigned char>(bytes[run] - 0x20) < 0x5F) ++run;
    if (run == bytes.size()) return std::string(bytes);
  }
  std::string echo;
  std::size_t i = 0;
  echo.reserve(std::min(bytes.size(), shown == 0 ? bytes.size() : 4 * shown) + 3);
  for (std::size_t count = 0; i < bytes.size() && (shown == 0 || count < shown); ++count) {
    // A run of printable ASCII goes in at once: most texts are nothing else.
    const std::size_t limit = shown == 0 ? bytes.size() : std::min(bytes.size(), i + shown - count);
    std::size_t run = i;
    while (run < limit && static_cast<unsigned char>(bytes[run] - 0x20) < 0x5F) ++run;
    if (run > i) {
      echo.append(bytes.substr(i, run - i));
      count += run - i - 1;
      i = run;
      continue;
    }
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
