/*
 * Exact arithmetic on signed fractions that carry a separate power of two: sign * numerator /
 * denominator * 2^exponent. Keeping the twos in the exponent leaves only powers of five to
 * multiply in when decimal text is read. Fractions are not brought to lowest terms, so operands
 * grow from one operation to the next, and a result that gets too long becomes nothing instead of
 * being rounded.
 */
#include "exact_ratio.h"

#include <algorithm>
#include <utility>

namespace mantika {

namespace {

// Measures the numerator and denominator only; the exponent is not limited here.
std::optional<ExactRatio> Bounded(ExactRatio r) {
  if (r.numerator.BitLength() > MaxRatioBits || r.denominator.BitLength() > MaxRatioBits) {
    return std::nullopt;
  }
  return r;
}

// 10^n = 5^n * 2^n, so the shift drops only zero bits: for n = 3, 1000 >> 3 = 125.
BigUint PowerOfFive(int n) {
  BigUint p = BigUint::PowerOfTen(n);
  p.ShiftRight(n);
  return p;
}

}  // namespace

// Looks at the numerator alone, so a zero may carry a sign and any exponent.
bool IsZero(const ExactRatio& a) { return a.numerator.IsZero(); }

std::optional<ExactRatio> RatioOfTyped(const TypedNumber& typed) {
  ExactRatio r;
  r.negative = typed.negative;
  if (typed.digits.empty()) return r;
  if (typed.more || !typed.longExponent.empty()) return std::nullopt;
  // 0.digits * 10^k = digits * 10^e = digits * 5^e * 2^e.
  const std::int64_t e = typed.k - static_cast<std::int64_t>(typed.digits.size());
  // Tested before the power is built: 5^e takes about 2.3 bits per unit of e, so beyond this the
  // power alone would exceed MaxRatioBits.
  if (e > MaxRatioBits / 2 || e < -MaxRatioBits / 2) return std::nullopt;
  r.numerator = BigUint::FromDecimalDigits(typed.digits);
  if (e >= 0) {
    r.numerator.Multiply(PowerOfFive(static_cast<int>(e)));
  } else {
    r.denominator = PowerOfFive(static_cast<int>(-e));
  }
  // With digits "15" and k = 1, e is -1 and the value is 15 / 5 * 2^-1 = 1.5.
  r.exponent = e;
  return Bounded(std::move(r));
}

ExactRatio RatioOfBinary(bool negative, unsigned __int128 m, std::int64_t exponent) {
  ExactRatio r;
  r.negative = negative;
  r.numerator = BigUint(m);
  r.exponent = exponent;
  return r;
}

std::optional<ExactRatio> RatioSum(const ExactRatio& a, const ExactRatio& b) {
  // Over the common denominator and the lower power of two.
  const std::int64_t e = std::min(a.exponent, b.exponent);
  // The gap between the exponents is the length of the shift below, so it is limited before any
  // shifting.
  if (std::max(a.exponent, b.exponent) - e > MaxRatioBits) return std::nullopt;
  BigUint x = a.numerator, y = b.numerator;
  x.Multiply(b.denominator);
  y.Multiply(a.denominator);
  x.ShiftLeft(static_cast<int>(a.exponent - e));
  y.ShiftLeft(static_cast<int>(b.exponent - e));
  ExactRatio r;
  r.denominator = a.denominator;
  r.denominator.Multiply(b.denominator);
  r.exponent = e;
  if (a.negative == b.negative) {
    x.Add(y);
    r.numerator = std::move(x);
    r.negative = a.negative;
  } else if (Compare(x, y) >= 0) {
    x.Subtract(y);
    r.numerator = std::move(x);
    r.negative = a.negative;
  } else {
    // The smaller magnitude is taken from the larger, whose sign wins: 1 * 2^-1 plus -3 * 2^-2
    // gives x = 2, y = 3, so -1 * 2^-2.
    y.Subtract(x);
    r.numerator = std::move(y);
    r.negative = b.negative;
  }
  return Bounded(std::move(r));
}

std::optional<ExactRatio> RatioProduct(const ExactRatio& a, const ExactRatio& b) {
  ExactRatio r;
  r.negative = a.negative != b.negative;
  r.numerator = a.numerator;
  r.numerator.Multiply(b.numerator);
  r.denominator = a.denominator;
  r.denominator.Multiply(b.denominator);
  r.exponent = a.exponent + b.exponent;
  return Bounded(std::move(r));
}

std::optional<ExactRatio> RatioQuotient(const ExactRatio& a, const ExactRatio& b) {
  // b's numerator becomes part of the denominator, which must not be 0.
  if (IsZero(b)) return std::nullopt;
  ExactRatio r;
  r.negative = a.negative != b.negative;
  r.numerator = a.numerator;
  r.numerator.Multiply(b.denominator);
  r.denominator = a.denominator;
  r.denominator.Multiply(b.numerator);
  r.exponent = a.exponent - b.exponent;
  return Bounded(std::move(r));
}

std::optional<ExactRatio> RatioRoot(const ExactRatio& a) {
  // Tested before the sign, so a zero marked negative is returned as it is.
  if (IsZero(a)) return a;
  if (a.negative) return std::nullopt;
  // sqrt(n / d * 2^e) = sqrt(n * d) / d * 2^(e / 2), with e made even.
  ExactRatio r;
  r.numerator = a.numerator;
  r.numerator.Multiply(a.denominator);
  std::int64_t e = a.exponent;
  // An odd exponent, negative ones too, lends one factor of two to the numerator: 9 / 2 * 2^1
  // gives 18, then 36 with e = 0, and the root is 6 / 2 = 3.
  if (e % 2 != 0) r.numerator.ShiftLeft(1), --e;
  // Newton's root costs a long division a step: larger squares are not looked for.
  if (r.numerator.BitLength() > MaxRootBits || r.numerator.SquareRoot()) return std::nullopt;
  r.denominator = a.denominator;
  r.exponent = e / 2;
  return r;
}

ExactRatio RatioNegated(ExactRatio a) {
  a.negative = !a.negative;
  return a;
}

}  // namespace mantika
