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

// Significant bits m (Precision(format) at most) whose last one lies at 2^lsb as fields; the
// exponent field may lie past the format's, and is then clamped to all ones.
struct Placed {
  RealFields fields;
  std::int64_t field = 0;  // the exponent field before clamping
};
Placed Place(const RealFormat& format, bool negative, U128 m, std::int64_t lsb) {
  const int precision = Precision(format);
  const bool normal = ((m >> (precision - 1)) & 1) != 0;
  Placed p;
  p.field = normal ? lsb + (precision - 1) + Bias(format) : 0;
  p.fields.sign = negative;
  p.fields.exponentField =
      static_cast<std::uint32_t>(std::min<std::int64_t>(p.field, AllOnesExponent(format)));
  p.fields.fraction = m & ((U128{1} << FractionBits(format)) - 1);
  p.fields.integerBit = !HasHiddenBit(format) && normal;
  return p;
}

// Whether the mode rounds up bits cut with their last kept one at 2^lsb. With one significant
// bit every normal significand is 1: a tie goes to the pattern whose last bit, the exponent
// field's, is 0.
bool Up(const RealFormat& format, CutBits cut, std::int64_t lsb, RoundingMode mode, bool negative) {
  if (Precision(format) == 1 && cut.kept == 1)
    cut.kept = static_cast<U128>((lsb + Bias(format)) & 1);
  return RoundsUp(cut, mode, negative);
}

}  // namespace

BinaryRounding RoundToFormat(const RealFormat& format, RoundingMode mode, bool negative,
                             const BigUint& q, std::int64_t exponent, bool sticky) {
  BinaryRounding r;
  // A zero keeps the sign where the format has -0 (fnuz's pattern of -0 is its NaN).
  const bool zeroSign = negative && HasNegativeZero(format);
  r.fields.sign = zeroSign;
  r.truncated.sign = zeroSign;
  // Zero is exact; a value below the least bit of q (q zero, sticky) rounds as any other.
  if (q.IsZero() && !sticky) return r;
  const int precision = Precision(format);
  const std::int64_t top = exponent + q.BitLength() - 1;  // the exponent of the leading bit
  const std::int64_t minNormal = (HasDenormals(format) ? 1 : 0) - Bias(format);
  r.lastPlace = std::max(top - (precision - 1), DenormalLastPlace(format));
  const CutBits cut = CutAt(q, exponent, sticky, r.lastPlace);
  const bool up = Up(format, cut, r.lastPlace, mode, negative);
  r.kept = cut.kept;
  r.guard = cut.half;
  r.sticky = cut.sticky;
  r.rounding = RoundingOf(cut, up);
  r.truncated = Place(format, negative, cut.kept, r.lastPlace).fields;
  if (cut.kept == 0) r.truncated.sign = zeroSign;
  const Rounded rounded = RoundKept(cut, precision, up);
  // A denormal's kept bits growing by one bit (into a normal, say) is a carry too.
  r.carry = rounded.carry || (cut.kept != 0 && BitLength(rounded.value) > BitLength(cut.kept));
  const std::int64_t lsb = r.lastPlace + (rounded.carry ? 1 : 0);
  const U128 m = rounded.value;
  // Tiny: with the precision's bits and no bound below, still under 2^minNormal.
  if (top < minNormal - 1) {
    r.tiny = true;
  } else if (top == minNormal - 1) {
    const CutBits full = CutAt(q, exponent, sticky, top - (precision - 1));
    const std::int64_t lsb = top - (precision - 1);
    r.tiny = !RoundKept(full, precision, Up(format, full, lsb, mode, negative)).carry;
  }
  if (m == 0) return r;  // rounded to zero
  const Placed placed = Place(format, negative, m, lsb);
  const auto allOnes = static_cast<std::int64_t>(AllOnesExponent(format));
  const U128 fractionMask = (U128{1} << FractionBits(format)) - 1;
  // Where the field of all ones holds numbers, the all-ones fraction there is still the NaN.
  const TopExponent policy = TopExponentOf(format);
  r.overflow = placed.field > allOnes ||
               (placed.field == allOnes &&
                (policy == TopExponent::Specials ||
                 (policy == TopExponent::NanOnly && (m & fractionMask) == fractionMask)));
  if (r.overflow) {
    r.fields = OverflowsToInfinity(mode, negative) ? OverflowFields(format, negative)
                                                   : LargestFields(format, negative);
    return r;
  }
  r.fields = placed.fields;
  return r;
}

}  // namespace mantika
