// A ratio of exact numbers written to 6 significant digits, rounded to nearest with ties to
// even, the way "%.6g" lays numbers out: plainly from 1e-4 to below 1e6, else d.dddde±XX;
// trailing zeros dropped. From integers alone, so every machine writes the same.
#pragma once

#include <cstdint>
#include <string>

#include "big_uint.h"

namespace mantika {

// numerator / denominator * 2^pow2 * 10^pow10, negative when asked (not for 0). `above`: the
// true numerator is a little more than the one given (digits past it were left out), which
// breaks a tie upward. The denominator is not 0; the result's decimal exponent must stay
// within the range of FloorLog10Pow2 around pow10.
std::string SixSignificantDigits(const BigUint& numerator, const BigUint& denominator, int pow2,
                                 std::int64_t pow10, bool negative, bool above = false);

}  // namespace mantika
