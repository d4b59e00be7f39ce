// Decimal text to value: any UTF-32 text made from the bytes, with either mark. The window's
// entry (code points) and the command line's (UTF-8) must agree on every text.
#include <cstring>

#include "decimal_text.h"
#include "errors.h"
#include "fuzz_support.h"
#include "text.h"

using namespace mantika;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in{data, size};
  const char32_t mark = in.Choice() & 1 ? U',' : U'.';
  // Each byte a character of its own, but a byte above 0x7F starts a wider code point.
  Text text;
  const std::string_view rest = in.Rest();
  for (std::size_t i = 0; i < rest.size(); ++i) {
    auto c = static_cast<std::uint8_t>(rest[i]);
    char32_t cp = c;
    if (c >= 0x80 && i + 2 < rest.size()) {
      cp = (static_cast<char32_t>(c & 0x0F) << 16) | (static_cast<std::uint8_t>(rest[i + 1]) << 8) |
           static_cast<std::uint8_t>(rest[i + 2]);
      i += 2;
    }
    text.push_back(cp);
  }
  std::optional<ExtendedReal> window;
  try {
    window = DecimalTextToReal(text, mark);
  } catch (const EConvertError&) {
  }
  const std::optional<ExtendedReal> line = ReadDecimalText(ToUtf8(text), mark);
  // Surrogates and values past U+10FFFF have no UTF-8; only then may the two differ.
  bool encodable = true;
  for (char32_t cp : text) encodable &= cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
  if (encodable) {
    FUZZ_CHECK(window.has_value() == line.has_value());
    if (window) FUZZ_CHECK(std::memcmp(&*window, &*line, 10) == 0);
  }
  ReadDecimalText(rest, mark);  // the raw bytes as a line
  return 0;
}
