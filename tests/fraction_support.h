// Exact fractions for the tests, written here over the project's big integer: what the
// arithmetic is held against. The value of the type nearest to a fraction is found by
// searching the type's values, not by the program's rounding.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "big_uint.h"
#include "real_arithmetic.h"
#include "real_class.h"
#include "real_fields.h"

namespace mantika::test {

// A signed fraction of whole numbers times a power of two, not reduced: num / den * 2^e.
struct Fraction {
  bool negative = false;
  BigUint num{0}, den{1};
  std::int64_t e = 0;
};

inline Fraction Times(const Fraction& a, const Fraction& b) {
  Fraction r{a.negative != b.negative, a.num, a.den, a.e + b.e};
  r.num.Multiply(b.num);
  r.den.Multiply(b.den);
  return r;
}

// a.num * b.den and b.num * a.den over the same power of two.
inline std::pair<BigUint, BigUint> CrossTerms(const Fraction& a, const Fraction& b) {
  BigUint x = a.num, y = b.num;
  x.Multiply(b.den);
  y.Multiply(a.den);
  const std::int64_t e = std::min(a.e, b.e);
  x.ShiftLeft(static_cast<int>(a.e - e));
  y.ShiftLeft(static_cast<int>(b.e - e));
  return {x, y};
}

inline Fraction Plus(const Fraction& a, const Fraction& b) {
  auto [x, y] = CrossTerms(a, b);
  Fraction r;
  r.den = a.den;
  r.den.Multiply(b.den);
  r.e = std::min(a.e, b.e);
  if (a.negative == b.negative) {
    x.Add(y);
    r.num = x;
    r.negative = a.negative;
  } else if (Compare(x, y) >= 0) {
    x.Subtract(y);
    r.num = x;
    r.negative = a.negative;
  } else {
    y.Subtract(x);
    r.num = y;
    r.negative = b.negative;
  }
  return r;
}

inline Fraction Negated(Fraction a) {
  a.negative = !a.negative;
  return a;
}

// |a| against |b|: by the places of their leading bits where those differ by two or more.
inline int CompareMagnitudes(const Fraction& a, const Fraction& b) {
  if (a.num.IsZero() || b.num.IsZero()) return a.num.IsZero() ? (b.num.IsZero() ? 0 : -1) : 1;
  const std::int64_t ta = a.num.BitLength() - a.den.BitLength() + a.e;
  const std::int64_t tb = b.num.BitLength() - b.den.BitLength() + b.e;
  if (ta > tb + 1) return 1;
  if (tb > ta + 1) return -1;
  const auto [x, y] = CrossTerms(a, b);
  return Compare(x, y);
}

inline Fraction PowerOfTwo(std::int64_t e) { return {false, BigUint(1), BigUint(1), e}; }

inline Fraction ValueOf(RealKind kind, const ByteImage& image) {
  const RealFields f = DecodeFields(kind, image);
  const Magnitude v = *MagnitudeOf(kind, f);
  return {f.sign, BigUint(v.m), BigUint(1), v.e};
}

// The positive finite value of a key: the exponent field above the fraction.
inline ByteImage ImageOfKey(RealKind kind, U128 key) {
  RealFields f;
  f.exponentField = static_cast<std::uint32_t>(key >> FractionBits(kind));
  f.fraction = key & ((U128{1} << FractionBits(kind)) - 1);
  f.integerBit = !HasHiddenBit(kind) && f.exponentField != 0;
  return EncodeFields(kind, f);
}

inline U128 LargestKey(RealKind kind) {
  const U128 top = U128{static_cast<std::uint32_t>(AllOnesExponent(kind))} << FractionBits(kind);
  const U128 allFraction = (U128{1} << FractionBits(kind)) - 1;
  switch (TopExponentOf(kind)) {
    case TopExponent::Specials:  // the field of all ones holds infinity and the NaNs
      return top - 1;
    case TopExponent::NanOnly:  // all but its all-ones fraction are numbers
      return FractionBits(kind) == 0 ? top - 1 : top + allFraction - 1;
    case TopExponent::UnsignedZero:
    case TopExponent::Numbers:
      break;
  }
  return top + allFraction;
}

// The value of a key with a sign; a zero has no sign where -0 is fnuz's NaN.
inline ByteImage SignedImageOfKey(RealKind kind, U128 key, bool negative) {
  RealFields g = DecodeFields(kind, ImageOfKey(kind, key));
  g.sign = negative && !(key == 0 && TopExponentOf(kind) == TopExponent::UnsignedZero);
  return EncodeFields(kind, g);
}

// What a value past the largest becomes where the mode does not stop at the largest: an
// infinity, or the NaN in its place (the all-ones pattern; fnuz's pattern of -0), or for a
// format of numbers alone the largest.
inline ByteImage OverflowImage(RealKind kind, bool negative) {
  const U128 allFraction = (U128{1} << FractionBits(kind)) - 1;
  const U128 top = U128{static_cast<std::uint32_t>(AllOnesExponent(kind))} << FractionBits(kind);
  switch (TopExponentOf(kind)) {
    case TopExponent::Specials:
      return SignedImageOfKey(kind, top, negative);
    case TopExponent::NanOnly:
      return SignedImageOfKey(kind, top + allFraction, negative);
    case TopExponent::UnsignedZero: {
      RealFields nan;
      nan.sign = true;
      return EncodeFields(kind, nan);
    }
    case TopExponent::Numbers:
      break;
  }
  return SignedImageOfKey(kind, LargestKey(kind), negative);
}

// The exponent field's place for a key's ulp: the denormals' field 0 stands for 1; a scale's
// (e8m0, no denormals) for itself.
inline U128 FieldPlace(RealKind kind, U128 key) {
  const U128 field = key >> FractionBits(kind);
  return HasDenormals(kind) ? std::max<U128>(field, 1) : field;
}

// How |x| compares with a value's magnitude: through `compare(value)`, negative when |x| is
// less. The key of the largest value not above |x|.
// `guess` only saves time: the search starts from a bracket around it, when it brackets.
template <class Compare>
inline U128 FloorKey(RealKind kind, Compare compare, U128 guess) {
  U128 low = 0, high = LargestKey(kind);  // value(low) <= |x| < value(high)
  if (compare(ValueOf(kind, ImageOfKey(kind, high))) >= 0) return high;
  if (guess >= 1 && guess + 1 < high && compare(ValueOf(kind, ImageOfKey(kind, guess - 1))) >= 0 &&
      compare(ValueOf(kind, ImageOfKey(kind, guess + 1))) < 0) {
    low = guess - 1;
    high = guess + 1;
  }
  while (high - low > 1) {
    const U128 middle = low + (high - low) / 2;
    (compare(ValueOf(kind, ImageOfKey(kind, middle))) >= 0 ? low : high) = middle;
  }
  return low;
}

struct Expected {
  ByteImage image{};
  ArithmeticFlags flags;
};

// The value of the kind nearest to |x| (or its square root), ties to even, with the sign,
// and the flags of that rounding. `against(v)` compares |x| with v.
template <class Against>
inline Expected Nearest(RealKind kind, bool negative, bool zero, Against against, U128 guess) {
  Expected e;
  if (zero) {
    e.image = SignedImageOfKey(kind, 0, negative);
    return e;
  }
  const U128 floor = FloorKey(kind, against, guess);
  const Fraction below = ValueOf(kind, ImageOfKey(kind, floor));
  const bool exact = against(below) == 0;
  const U128 largest = LargestKey(kind);
  // The next value up, and for the largest the place of the next one past it.
  const Fraction ulp = PowerOfTwo(static_cast<std::int64_t>(FieldPlace(kind, floor)) - Bias(kind) -
                                  FractionBits(kind));
  Fraction half = ulp;
  --half.e;
  const int toMiddle = against(Plus(below, half));
  const bool up = !exact && (toMiddle > 0 || (toMiddle == 0 && (floor & 1) != 0));
  e.flags.inexact = !exact;
  if (up && floor == largest) {
    e.flags.overflow = true;
    e.image = OverflowImage(kind, negative);
    return e;
  }
  e.image = SignedImageOfKey(kind, floor + (up ? 1 : 0), negative);
  // Tiny: below 2^emin - 2^(emin - p - 1), which rounds to 2^emin with p bits.
  const std::int64_t emin = 1 - Bias(kind);
  const Fraction bound = Plus(PowerOfTwo(emin), Negated(PowerOfTwo(emin - Precision(kind) - 1)));
  e.flags.underflow = !exact && against(bound) < 0;
  return e;
}

// The value of the kind nearest to a fraction, with the sign rules of a rounding (a zero
// keeps the fraction's sign); `guess` a key to start the search from.
inline Expected NearestTo(RealKind kind, const Fraction& x, U128 guess = 0) {
  return Nearest(
      kind, x.negative, x.num.IsZero(), [&](const Fraction& v) { return -CompareMagnitudes(v, x); },
      guess);
}

// The value of the kind that a fraction rounds to in a mode: of the two neighbours found by
// searching (the largest finite value and the one past it at the top), the one the mode
// names; past the one beyond the largest, or up past the largest, the overflow of the mode.
inline ByteImage InMode(RealKind kind, const Fraction& x, RoundingMode mode) {
  if (x.num.IsZero()) return SignedImageOfKey(kind, 0, x.negative);
  const auto against = [&](const Fraction& v) { return -CompareMagnitudes(v, x); };
  const U128 floor = FloorKey(kind, against, 0);
  const Fraction below = ValueOf(kind, ImageOfKey(kind, floor));
  const Fraction ulp = PowerOfTwo(static_cast<std::int64_t>(FieldPlace(kind, floor)) - Bias(kind) -
                                  FractionBits(kind));
  Fraction half = ulp;
  --half.e;
  const bool exact = against(below) == 0;
  const int toMiddle = against(Plus(below, half));
  bool up = false;
  switch (mode) {
    case RoundingMode::TiesToEven:
      up = toMiddle > 0 || (toMiddle == 0 && (floor & 1) != 0);
      break;
    case RoundingMode::TiesToAway:
      up = toMiddle >= 0;
      break;
    case RoundingMode::TowardZero:
      break;
    case RoundingMode::TowardPositive:
      up = !exact && !x.negative;
      break;
    case RoundingMode::TowardNegative:
      up = !exact && x.negative;
      break;
  }
  const U128 largest = LargestKey(kind);
  const bool beyond = floor == largest && against(Plus(below, ulp)) >= 0;
  if ((up || beyond) && floor == largest) {
    // Toward zero, and away from the sign's own direction, an overflow stops at the largest.
    const bool infinite = mode == RoundingMode::TiesToEven || mode == RoundingMode::TiesToAway ||
                          (mode == RoundingMode::TowardPositive && !x.negative) ||
                          (mode == RoundingMode::TowardNegative && x.negative);
    if (infinite) return OverflowImage(kind, x.negative);
    return SignedImageOfKey(kind, largest, x.negative);
  }
  return SignedImageOfKey(kind, floor + (up ? 1 : 0), x.negative);
}

// A plain decimal text ("-0.125", "3", "1e-5", "2.5E+3") as a fraction.
inline Fraction FractionOfDecimal(const std::string& text) {
  Fraction f;
  std::string digits;
  std::int64_t scale = 0;  // the value is digits * 10^scale
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) f.negative = text[i++] == '-';
  bool point = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      point = true;
    } else {
      digits += text[i];
      if (point) --scale;
    }
  }
  if (i < text.size()) scale += std::stoll(text.substr(i + 1));
  f.num = BigUint::FromDecimalDigits(digits.empty() ? "0" : digits);
  // 10^scale = 5^scale * 2^scale.
  BigUint five = BigUint::PowerOfTen(static_cast<int>(scale < 0 ? -scale : scale));
  five.ShiftRight(static_cast<int>(scale < 0 ? -scale : scale));
  (scale >= 0 ? f.num : f.den).Multiply(five);
  f.e = scale;
  return f;
}

inline bool SameValue(const Fraction& a, const Fraction& b) {
  if (a.num.IsZero() || b.num.IsZero()) return a.num.IsZero() && b.num.IsZero();
  return a.negative == b.negative && CompareMagnitudes(a, b) == 0;
}

}  // namespace mantika::test
