/*
 * Sorts a pattern by its exponent field first, then by the integer bit and fraction. MagnitudeOf
 * relies on ClassOf to turn away patterns that are not numbers, then gives the rest as an integer
 * times a power of two. ClassesOf lists the possible classes from the format's row alone.
 */
#include "real_class.h"

namespace mantika {

RealClass ClassOf(RealKind kind, const RealFields& f) {
  const bool hidden = HasHiddenBit(kind);
  if (f.exponentField == 0) {
    if (!hidden && f.integerBit) return RealClass::PseudoDenormal;
    return f.fraction == 0 ? RealClass::Zero : RealClass::Denormal;
  }
  if (f.exponentField == static_cast<std::uint32_t>(AllOnesExponent(kind))) {
    if (TopExponentOf(kind) == TopExponent::NanOnly) {
      // Only the all-ones fraction is NaN; the rest are the largest numbers.
      return f.fraction == (QuietBit(kind) << 1) - 1 ? RealClass::QuietNaN : RealClass::Normal;
    }
    // The integer bit is tested before the fraction; otherwise a pseudo-infinity would pass for an
    // infinity.
    if (!hidden && !f.integerBit) {
      return f.fraction == 0 ? RealClass::PseudoInfinity : RealClass::PseudoNaN;
    }
    if (f.fraction == 0) return RealClass::Infinity;
    return f.fraction & QuietBit(kind) ? RealClass::QuietNaN : RealClass::SignallingNaN;
  }
  return !hidden && !f.integerBit ? RealClass::Unnormal : RealClass::Normal;
}

std::vector<RealClass> ClassesOf(RealKind kind) {
  if (TopExponentOf(kind) == TopExponent::NanOnly) {
    return {RealClass::Zero, RealClass::Denormal, RealClass::Normal, RealClass::QuietNaN};
  }
  const RealClass last = HasHiddenBit(kind) ? RealClass::SignallingNaN : RealClass::PseudoNaN;
  std::vector<RealClass> classes;
  // Counts through the enum's values, so RealClass must stay contiguous, with the extended
  // patterns after SignallingNaN.
  for (int c = 0; c <= static_cast<int>(last); ++c) classes.push_back(static_cast<RealClass>(c));
  return classes;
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
  // Field 0 shares the exponent of field 1, so denormals continue evenly below the normals. In
  // single, 1.0 gives 127 - 127 - 23 = -23 with m = 2^23, and the smallest denormal gives 1 - 127
  // - 23 = -149 with m = 1.
  Magnitude v{f.fraction, (f.exponentField == 0 ? 1 : static_cast<int>(f.exponentField)) -
                              Bias(kind) - fractionBits};
  // A stored integer bit decides for itself, which gives a pseudo-denormal its leading one
  // although its field is 0.
  const bool leadingOne = HasHiddenBit(kind) ? f.exponentField != 0 : f.integerBit;
  if (leadingOne) v.m |= U128{1} << fractionBits;
  return v;
}

}  // namespace mantika
