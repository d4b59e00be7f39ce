/*
 * Reduces a parsed decimal text to significant digits and a power of ten, in one pass over the
 * whole digits and then the fraction digits.
 */
#include "typed_number.h"

namespace mantika {

TypedNumber TypedNumberOf(std::string_view text, const ParsedDecimal& parts) {
  TypedNumber t;
  t.negative = parts.negative;
  // 0.(whole digits)(fraction digits) * 10^(whole count + exponent); each leading zero
  // left out moves the point one place.
  std::int64_t position = static_cast<std::int64_t>(parts.wholeEnd - parts.wholeBegin);
  auto take = [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const char c = text[i];
      if (t.digits.empty() && c == '0') {
        --position;
        continue;
      }
      ++t.written;
      if (t.digits.size() < KeptDigits) {
        t.digits += c;
      } else if (c != '0') {
        // Zeros past the kept digits lose nothing, so they leave this unset.
        t.more = true;
      }
    }
  };
  // For "0.00120" the position starts at 1 and three leading zeros bring it to -2; "120" counts as
  // 3 written and is trimmed to "12": 0.12 * 10^-2.
  take(parts.wholeBegin, parts.wholeEnd);
  take(parts.fractionBegin, parts.fractionEnd);
  t.k = position + parts.exponent;
  if (parts.exponent == ExponentCap || parts.exponent == -ExponentCap) {
    const std::string_view e =
        text.substr(parts.exponentBegin, parts.exponentEnd - parts.exponentBegin);
    t.longExponent = e.substr(e.find_first_not_of('0'));
  }
  while (!t.digits.empty() && t.digits.back() == '0') t.digits.pop_back();
  return t;
}

}  // namespace mantika
