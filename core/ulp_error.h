// How far a stored value lies from the exact one it stands for, in units in its last place:
// the one measure both a reading and an operation report.
#pragma once

#include <cstdint>
#include <string>

#include "big_uint.h"

namespace mantika {

// ±numerator / denominator × 2^pow2 × 10^pow10; a little more in magnitude where `more`
// (digits past those given were left out).
struct ExactValue {
  bool negative = false;
  BigUint numerator;
  BigUint denominator{1};
  std::int64_t pow2 = 0;
  std::int64_t pow10 = 0;
  bool more = false;
};

// A stored number: ±m × 2^e.
struct StoredValue {
  bool negative = false;
  unsigned __int128 m = 0;
  std::int64_t e = 0;
};

// (stored − exact) / 2^ulp to six significant digits, "0" when they are equal, and the sign of
// the difference: -1, 0 or 1 as the stored value lies below, on or above the exact one.
struct UlpDistance {
  int sign = 0;
  std::string ulps = "0";
};
UlpDistance UlpError(const StoredValue& stored, const ExactValue& exact, std::int64_t ulp);

}  // namespace mantika
