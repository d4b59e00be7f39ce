#include "binary_rounding.h"

#include <algorithm>
#include <cassert>

namespace mantika {

namespace {

// q * 2^exponent cut below the place `lsb` (the guard bit then lies inside q, or nothing is
// cut and sticky is clear).
CutBits CutAt(const BigUint& q, std::int64_t exponent, bool sticky, std::int64_t lsb) {
  const std::int64_t shift = lsb - exponent;
  if (shift <= 0) {
    assert(!sticky && "with a sticky bit, q reaches below the guard bit");
    return {q.Bits128From(0) << -shift, false, false};
  }
  const int s = static_cast<int>(shift);
  return {q.Bits128From(s), q.Bit(s - 1), sticky || q.AnyBitBelow(s - 1)};
}

}  // namespace

BinaryRounding RoundToKind(RealKind kind, bool negative, const BigUint& q, std::int64_t exponent,
                           bool sticky) {
  BinaryRounding r;
  r.fields.sign = negative;
  if (q.IsZero()) {
    assert(!sticky);
    return r;
  }
  const int precision = Precision(kind);
  const std::int64_t top = exponent + q.BitLength() - 1;  // the exponent of the leading bit
  const std::int64_t minNormal = 1 - Bias(kind);
  r.lastPlace = std::max(top - (precision - 1), DenormalLastPlace(kind));
  const CutBits cut = CutAt(q, exponent, sticky, r.lastPlace);
  r.kept = cut.kept;
  r.guard = cut.half;
  r.sticky = cut.sticky;
  r.rounding = RoundingOf(cut);
  const Rounded rounded = RoundNearestEven(cut, precision);
  // A denormal's kept bits growing by one bit (into a normal, say) is a carry too.
  r.carry = rounded.carry || (cut.kept != 0 && BitLength(rounded.value) > BitLength(cut.kept));
  std::int64_t lsb = r.lastPlace + (rounded.carry ? 1 : 0);
  const U128 m = rounded.value;
  // Tiny: with the precision's bits and no bound below, still under 2^minNormal.
  if (top < minNormal - 1) {
    r.tiny = true;
  } else if (top == minNormal - 1) {
    const CutBits full = CutAt(q, exponent, sticky, top - (precision - 1));
    r.tiny = !RoundNearestEven(full, precision).carry;
  }
  if (m == 0) return r;  // rounded to zero
  const bool normal = ((m >> (precision - 1)) & 1) != 0;
  const std::int64_t field = normal ? lsb + (precision - 1) + Bias(kind) : 0;
  const auto allOnes = static_cast<std::int64_t>(AllOnesExponent(kind));
  const U128 fractionMask = (U128{1} << FractionBits(kind)) - 1;
  // Where the field of all ones holds numbers, the all-ones fraction there is still the NaN.
  r.overflow =
      field > allOnes || (field == allOnes && (TopExponentOf(kind) == TopExponent::Specials ||
                                               (m & fractionMask) == fractionMask));
  if (r.overflow) {
    r.fields = OverflowFields(kind, negative);
    return r;
  }
  r.fields.exponentField = static_cast<std::uint32_t>(field);
  r.fields.fraction = m & fractionMask;
  r.fields.integerBit = !HasHiddenBit(kind) && normal;
  return r;
}

}  // namespace mantika
