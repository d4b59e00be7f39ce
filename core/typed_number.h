// The number a decimal text stands for, exactly: what the reading of a typed text is held
// against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "decimal_text.h"

namespace mantika {

// Up to 20,000 significant digits are kept exactly; past them only whether any is not zero.
inline constexpr std::size_t KeptDigits = 20000;

// 0.digits * 10^k, the digits without leading or trailing zeros (none for zero).
struct TypedNumber {
  bool negative = false;
  std::string digits;
  std::int64_t k = 0;
  bool more = false;         // nonzero digits past the kept ones
  std::int64_t written = 0;  // significant digits as typed, trailing zeros too
  // The exponent's digits (no leading zero) when it was held at ExponentCap: k is then the
  // true position with ExponentCap in the exponent's place.
  std::string longExponent;
};

// The number of a text that ParseDecimalText took apart into `parts`.
TypedNumber TypedNumberOf(std::string_view text, const ParsedDecimal& parts);

// The number of a decimal the core wrote, "." its point: "0.1", "-2.5", "-0", "1.4E-45".
// Precondition: `text` is one.
TypedNumber NumberOfText(std::string_view text);

// The number written so, with "." as the point and no exponent. Precondition: all its digits
// are kept.
std::string PlainText(const TypedNumber& number);

}  // namespace mantika
