#include "ulp_error.h"

#include <algorithm>

#include "ratio_text.h"

namespace mantika {

UlpDistance UlpError(const StoredValue& stored, const ExactValue& exact, std::int64_t ulp) {
  // Both as whole numbers over one denominator: exact's, times 2^-low2 and 10^-low10.
  const std::int64_t low2 = std::min(stored.e, exact.pow2);
  const std::int64_t low10 = std::min<std::int64_t>(0, exact.pow10);
  BigUint denominator = exact.denominator;
  denominator.MulPow10(static_cast<int>(-low10));
  BigUint s(stored.m);
  s.Multiply(denominator);
  s.ShiftLeft(static_cast<int>(stored.e - low2));
  BigUint x = exact.numerator;
  x.ShiftLeft(static_cast<int>(exact.pow2 - low2));
  x.MulPow10(static_cast<int>(exact.pow10 - low10));
  BigUint difference;
  bool negative = false, above = false;
  if (stored.negative == exact.negative || stored.m == 0) {
    int order = Compare(s, x);
    if (order == 0 && exact.more) order = -1;
    if (order == 0) return {};
    difference = order > 0 ? s : x;
    difference.Subtract(order > 0 ? x : s);
    // For a negative number the larger magnitude is the smaller value.
    negative = (order < 0) != exact.negative;
    // The digits left out make the exact magnitude, and a difference above it, a little more.
    above = exact.more && order < 0;
  } else {
    difference = s;
    difference.Add(x);
    negative = !exact.negative;
    above = exact.more;
  }
  return {negative ? -1 : 1,
          SixSignificantDigits(difference, denominator, static_cast<int>(low2 - ulp), 0, negative,
                               above)};
}

}  // namespace mantika
