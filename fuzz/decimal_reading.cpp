// Decimal text to value: any UTF-32 text made from the bytes, with either mark. The window's
// entry (code points) and the command line's (UTF-8) must agree on every text, and the
// reading, which rounds at every step, must stay within a few steps of the correctly rounded
// value from integers, and equal it where it rounds only once.
#include <cstring>

#include "decimal_text.h"
#include "errors.h"
#include "nearest_value.h"
#include "real_bits.h"
#include "real_fields.h"
#include "fuzz_support.h"
#include "text.h"

using namespace mantika;

namespace {

void CheckAgainstNearest(std::string_view text, char32_t mark) {
  const std::optional<ExtendedReal> read = ReadDecimalText(text, mark);
  const std::optional<ParsedDecimal> parts = ParseDecimalText(text, mark);
  FUZZ_CHECK(!read || parts);
  if (!read) return;
  // 0.digits * 10^k, the digits without leading and trailing zeros.
  std::string digits;
  std::size_t summed = 0;  // digits the reading sums, from the first that is not 0
  std::int64_t k = static_cast<std::int64_t>(parts->wholeEnd - parts->wholeBegin);
  for (std::size_t i = parts->wholeBegin; i < parts->fractionEnd; ++i) {
    if (i >= parts->wholeEnd && i < parts->fractionBegin) continue;  // the mark
    if (digits.empty() && text[i] == '0') {
      --k;
    } else {
      digits += text[i];
      ++summed;
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.size() > 400) return;  // long texts are exercised above; this stays fast
  k += parts->exponent;
  const std::int64_t n = parts->exponent - static_cast<std::int64_t>(parts->fractionEnd -
                                                                     parts->fractionBegin);
  const ByteImage nearest = NearestImage(Extended, parts->negative, digits, k, false);
  const __int128 steps = OrderKey(Extended, DecodeFields(Extended, ExtendedImage(*read))) -
                         OrderKey(Extended, DecodeFields(Extended, nearest));
  if (n <= ScaleTakenAsZero) {  // the windows' rule, whatever the digits
    RealFields zero;
    zero.sign = parts->negative;
    FUZZ_CHECK(ExtendedImage(*read) == EncodeFields(Extended, zero));
    return;
  }
  // Up to 19 digits sum exactly, and 10^n for |n| <= 27 is exact: one rounding in all.
  if (summed <= 19 && n >= -27 && n <= 27) FUZZ_CHECK(steps == 0);
  const __int128 bound = ReadingStepBound(static_cast<std::int64_t>(summed));
  FUZZ_CHECK(steps >= -bound && steps <= bound);
}

}  // namespace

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
  CheckAgainstNearest(rest, mark);  // the raw bytes as a line
  return 0;
}
