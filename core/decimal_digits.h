// The 18 leading decimal digits of an extended value, rounded to nearest with ties to even:
// a fast path with a 128-bit approximation of the power of ten, and the exact big-integer
// reference it falls back to when the approximation cannot decide.
#pragma once

#include <cstdint>

namespace mantika {

struct RoundedDigits {
  // 10^17 <= digits <= 10^18 (10^18 only when rounding carried into a 19th digit).
  std::uint64_t digits = 0;
  int exponent = 0;  // the value is about digits * 10^exponent
  friend bool operator==(const RoundedDigits&, const RoundedDigits&) = default;
};

// For m * 2^binaryExponent with the top bit of m set (a normal extended significand) and
// -16445 <= binaryExponent <= 16320.
RoundedDigits LeadingDigits18(std::uint64_t m, int binaryExponent);

// The same, from exact big-integer arithmetic only: the readable reference.
RoundedDigits LeadingDigits18Exact(std::uint64_t m, int binaryExponent);

// 10^x as f * 2^binaryExponent with f truncated to 128 bits (2^127 <= f < 2^128), and a
// bound on how far the true value may lie above it, in units of f. Exposed for its test.
struct PowerOfTen128 {
  unsigned __int128 f = 0;
  int binaryExponent = 0;
  int error = 0;  // 10^x lies in [f, f + error] * 2^binaryExponent
};
PowerOfTen128 ApproximatePowerOfTen(int x);  // -4928 <= x <= 4991

}  // namespace mantika
