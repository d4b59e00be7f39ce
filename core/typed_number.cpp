/*
 * Turns a parsed decimal into its significant digits and the place of its point, and writes such a
 * number out without an exponent. TypedNumberOf does the conversion, NumberOfText parses a text
 * for it first, and PlainText goes back to text.
 */
#include "typed_number.h"

#include <cassert>
#include <optional>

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
      // 0.0250 starts at position 1, drops two zeros to reach -1, and ends as digits 25 with k =
      // -1, which is 0.025; written is 3.
      if (t.digits.empty() && c == '0') {
        --position;
        continue;
      }
      ++t.written;
      if (t.digits.size() < KeptDigits) {
        t.digits += c;
      } else if (c != '0') {
        t.more = true;
      }
    }
  };
  take(parts.wholeBegin, parts.wholeEnd);
  take(parts.fractionBegin, parts.fractionEnd);
  t.k = position + parts.exponent;
  // An exponent exactly at the cap comes here too.
  if (parts.exponent == ExponentCap || parts.exponent == -ExponentCap) {
    const std::string_view e =
        text.substr(parts.exponentBegin, parts.exponentEnd - parts.exponentBegin);
    t.longExponent = e.substr(e.find_first_not_of('0'));
  }
  while (!t.digits.empty() && t.digits.back() == '0') t.digits.pop_back();
  return t;
}

TypedNumber NumberOfText(std::string_view text) {
  const std::optional<ParsedDecimal> parts =
      ParseDecimalText(text, U'.', ExponentDigits::AnyLength);
  assert(parts);
  return TypedNumberOf(text, *parts);
}

std::string PlainText(const TypedNumber& number) {
  assert(!number.more && number.longExponent.empty());
  std::string text = number.negative ? "-" : "";
  const std::string& d = number.digits;
  const auto n = static_cast<std::int64_t>(d.size());
  // Zero has no digits and its k places nothing, so it is settled first; the sign stays, giving
  // -0.
  if (d.empty()) return text + "0";
  // For digits 25, k = -1 gives 0.025, k = 1 gives 2.5 and k = 3 gives 250.
  if (number.k <= 0) return text + "0." + std::string(static_cast<std::size_t>(-number.k), '0') + d;
  if (number.k >= n) return text + d + std::string(static_cast<std::size_t>(number.k - n), '0');
  const auto point = static_cast<std::size_t>(number.k);
  return text + d.substr(0, point) + "." + d.substr(point);
}

}  // namespace mantika
