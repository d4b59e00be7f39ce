// The shortest decimal text that reads back onto a value's bytes: through the windows' reading
// for their types, correctly rounded for the others.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "real_format.h"
#include "text.h"

namespace mantika {

// A value's digits: 0.digits * 10^k, the digits as written (a trailing zero counts: the
// windows read "6,70E-3134" and "6,7E-3134" differently).
struct DecimalDigits {
  std::string digits;
  int k = 0;
};

inline constexpr std::size_t ShortestLimit = 40;

// Tries 1, 2, 3 ... significant digits up to `limit`. At each length every text whose value
// lies within the reading's reach of the bytes is a candidate (the reading rounds at every
// step, so it may carry a text several steps away onto them), written with all its digits
// and laid out as the windows write numbers; the first length at which one reads back gives
// the one nearest the exact value. `exact` is the value of the finite, nonzero bytes (plain,
// "." as point, no sign), ulpExponent the exponent of their unit in the last place. `own`: the
// digits of a text known to read back (a typed input), taken at its length if no other text
// of that length is found. Nothing when no text of up to `limit` digits reads back.
// Where the texts within reach are too many, the whole numbers their digits sum to are tried
// instead: those whose reading lands on the bytes found by bisection (the reading never falls
// as the sum grows), or with EachSum every one in turn, the readable reference the tests hold
// the bisection against.
enum class SumSearch { Bisection, EachSum };
std::optional<Text> ShortestText(RealKind kind, const ByteImage& image, bool negative,
                                 const std::string& exact, int ulpExponent, char32_t mark,
                                 std::size_t limit = ShortestLimit,
                                 const DecimalDigits* own = nullptr,
                                 SumSearch sums = SumSearch::Bisection);

// The significant digits of a plain decimal text ("0.00123" gives 123 and k = -2).
DecimalDigits SignificantDigits(const std::string& plain);

}  // namespace mantika
