// The exact decimal expansion of a binary value: every digit of m * 2^e, from integer
// arithmetic in base 10^9 with cached powers of 2 and 5.
#pragma once

#include <cstdint>
#include <string>

namespace mantika {

// The digits of m * 2^binaryExponent without sign: plain digits with "." as the point, no
// exponent, no leading zero before the point but one, no trailing zero after it; "0" for 0.
// -16500 <= binaryExponent <= 16500.
std::string ExactDecimal(unsigned __int128 m, int binaryExponent);

// The digits of digits + delta, digits a decimal whole number ("0" to "9", no sign): no
// leading zero ("0" for zero); empty when the sum is below 0.
std::string AddToDigits(const std::string& digits, __int128 delta);

}  // namespace mantika
