// The exact value of an expression before any rounding: a signed fraction times a power of
// two, from the numbers as typed (0.1 is 1/10, not the double nearest it).
#pragma once

#include <cstdint>
#include <optional>

#include "big_uint.h"
#include "typed_number.h"

namespace mantika {

// numerator / denominator * 2^exponent; not reduced.
struct ExactRatio {
  bool negative = false;
  BigUint numerator{0};
  BigUint denominator{1};
  std::int64_t exponent = 0;
};

// Past this many bits in a numerator or a denominator a value is not followed exactly (a
// number typed with an exponent of 10^60000, say); the operations then give nothing.
inline constexpr int MaxRatioBits = 200000;
inline constexpr int MaxRootBits = 20000;

// The number typed; nothing for one not kept whole (more than KeptDigits digits, an exponent
// held at the cap) or beyond MaxRatioBits.
std::optional<ExactRatio> RatioOfTyped(const TypedNumber& typed);
ExactRatio RatioOfBinary(bool negative, unsigned __int128 m, std::int64_t exponent);

std::optional<ExactRatio> RatioSum(const ExactRatio& a, const ExactRatio& b);
std::optional<ExactRatio> RatioProduct(const ExactRatio& a, const ExactRatio& b);
// Nothing for a divisor of 0.
std::optional<ExactRatio> RatioQuotient(const ExactRatio& a, const ExactRatio& b);
// The root where it is a fraction (numerator times denominator a square of up to
// MaxRootBits bits); nothing for a negative number and for an irrational root.
std::optional<ExactRatio> RatioRoot(const ExactRatio& a);
ExactRatio RatioNegated(ExactRatio a);

bool IsZero(const ExactRatio& a);

}  // namespace mantika
