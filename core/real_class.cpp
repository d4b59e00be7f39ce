/*
 * A pattern's class is decided from its exponent field, its stored integer bit, its fraction and,
 * for zero, its sign, and MagnitudeOf builds the number on that class. ClassesOf and
 * NanPatternCount work from the format's traits alone, without looking at a pattern, so they have
 * to stay in step with ClassOf.
 */
#include "real_class.h"

#include <cassert>

namespace mantika {

RealClass ClassOf(RealKind kind, const RealFields& f) {
  const bool hidden = HasHiddenBit(kind);
  const U128 allFraction = (U128{1} << FractionBits(kind)) - 1;
  const TopExponent top = TopExponentOf(kind);
  if (f.exponentField == 0 && HasDenormals(kind)) {
    if (!hidden && f.integerBit) return RealClass::PseudoDenormal;
    if (f.fraction != 0) return RealClass::Denormal;
    // fnuz: the pattern of -0 is the NaN.
    return f.sign && top == TopExponent::UnsignedZero ? RealClass::QuietNaN : RealClass::Zero;
  }
  if (f.exponentField == static_cast<std::uint32_t>(AllOnesExponent(kind))) {
    // In e4m3 fraction 7 under exponent field 15 is the NaN, and fraction 6 is 1.75 * 2^8 = 448.
    // With no fraction bits allFraction is 0, and the whole top binade is NaN.
    if (top == TopExponent::NanOnly) {
      // Only the all-ones fraction is NaN; the rest are the largest numbers.
      return f.fraction == allFraction ? RealClass::QuietNaN : RealClass::Normal;
    }
    if (top == TopExponent::Specials) {
      if (!hidden && !f.integerBit) {
        return f.fraction == 0 ? RealClass::PseudoInfinity : RealClass::PseudoNaN;
      }
      if (f.fraction == 0) return RealClass::Infinity;
      return f.fraction & QuietBit(kind) ? RealClass::QuietNaN : RealClass::SignallingNaN;
    }
  }
  // The top exponent also ends here in kinds that keep only numbers under it.
  return !hidden && !f.integerBit ? RealClass::Unnormal : RealClass::Normal;
}

std::vector<RealClass> ClassesOf(RealKind kind) {
  // A scale (e8m0) has no zero: its field 0 is a normal exponent.
  std::vector<RealClass> classes;
  if (HasDenormals(kind)) classes.push_back(RealClass::Zero);
  if (FractionBits(kind) > 0 && HasDenormals(kind)) classes.push_back(RealClass::Denormal);
  classes.push_back(RealClass::Normal);
  if (!HasInfinity(kind)) {
    if (HasNan(kind)) classes.push_back(RealClass::QuietNaN);
    return classes;
  }
  // The loop counts through the enumerators, so it depends on their order in RealClass.
  const RealClass last = HasHiddenBit(kind) ? RealClass::SignallingNaN : RealClass::PseudoNaN;
  for (int c = static_cast<int>(RealClass::Infinity); c <= static_cast<int>(last); ++c) {
    classes.push_back(static_cast<RealClass>(c));
  }
  return classes;
}

U128 NanPatternCount(RealKind kind) {
  assert(HasHiddenBit(kind));
  const U128 signs = HasSignBit(kind) ? 2 : 1;
  switch (TopExponentOf(kind)) {
    case TopExponent::Specials:
      // Fraction 0 is left out, being the infinity: 2 * (2^10 - 1) = 2046 for a half.
      return signs * ((U128{1} << FractionBits(kind)) - 1);
    case TopExponent::NanOnly:
      return signs;
    case TopExponent::UnsignedZero:
      return 1;
    case TopExponent::Numbers:
      break;
  }
  return 0;
}

std::optional<Magnitude> MagnitudeOf(RealKind kind, const RealFields& f) {
  switch (ClassOf(kind, f)) {
    case RealClass::Zero:
    case RealClass::Denormal:
    case RealClass::Normal:
    case RealClass::PseudoDenormal:
      break;
    default:
      return std::nullopt;
  }
  const int fractionBits = FractionBits(kind);
  // Exponent field 0 scales like field 1 but implies no leading one; a pseudo-denormal gets its
  // stored one below. For 1.5 in single, e is 127 - 127 - 23 = -23 and m is 2^23 + 2^22.
  const bool denormal = f.exponentField == 0 && HasDenormals(kind);
  Magnitude v{f.fraction,
              (denormal ? 1 : static_cast<int>(f.exponentField)) - Bias(kind) - fractionBits};
  const bool leadingOne = HasHiddenBit(kind) ? !denormal : f.integerBit;
  if (leadingOne) v.m |= U128{1} << fractionBits;
  return v;
}

}  // namespace mantika
