// The exact decimal expansion of a binary value: every digit of m * 2^e, from integer
// arithmetic in base 10^9 with cached powers of 2 and 5.
#pragma once

#include <cstdint>
#include <string>

#include "big_uint.h"

namespace mantika {

// The digits of m * 2^binaryExponent without sign: plain digits with "." as the point, no
// exponent, no leading zero before the point but one, no trailing zero after it; "0" for 0.
// -16500 <= binaryExponent <= 16500.
std::string ExactDecimal(unsigned __int128 m, int binaryExponent);

// The same for a whole number of any length and any exponent.
std::string ExactDecimal(const BigUint& m, std::int64_t binaryExponent);

// The decimal expansion of a number that may not end: plain digits, "." as the point, no
// sign; every digit when it ends.
struct DecimalExpansion {
  std::string digits;
  bool ends = false;
  // Where it does not end and its digits repeat from a place they reached: the first
  // repeating place after the point (0 for the first) and the length of the period.
  std::int64_t periodStart = 0;
  std::int64_t periodLength = 0;  // 0: no period found within the digits written
};

// numerator / denominator * 2^binaryExponent (the denominator not 0), written until it ends,
// repeats, or has `significant` (> 0) significant digits.
DecimalExpansion FractionDecimal(BigUint numerator, BigUint denominator,
                                 std::int64_t binaryExponent, std::size_t significant);

// The square root of m * 2^binaryExponent: every digit where it ends, else its first
// `significant` significant digits, cut.
DecimalExpansion RootDecimal(const BigUint& m, std::int64_t binaryExponent,
                             std::size_t significant);

// The digits of digits + delta, digits a decimal whole number ("0" to "9", no sign): no
// leading zero ("0" for zero); empty when the sum is below 0.
std::string AddToDigits(const std::string& digits, __int128 delta);

}  // namespace mantika
