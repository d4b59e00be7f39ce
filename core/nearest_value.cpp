#include "nearest_value.h"

#include <cassert>
#include <algorithm>

#include "big_uint.h"
#include "log_estimate.h"
#include "real_fields.h"
#include "rounding.h"

namespace mantika {

ByteImage NearestImage(RealKind kind, bool negative, const std::string& digits, std::int64_t k,
                       bool more) {
  RealFields fields;
  fields.sign = negative;
  if (digits.empty()) return EncodeFields(kind, fields);
  const int precision = Precision(kind);
  const int denormalLsb = 1 - Bias(kind) - FractionBits(kind);
  const auto allOnes = static_cast<std::uint32_t>(AllOnesExponent(kind));
  // Far past either end of the range, the answer is plain.
  if (k > 5000) return EncodeFields(kind, OverflowFields(kind, negative));
  if (k < -5000) return EncodeFields(kind, fields);  // below half the smallest denormal

  // value = D * 10^e, then as Q * 2^-s (Q whole, the rest only whether it is zero) with
  // enough bits below the last one kept to round.
  const std::int64_t e = k - static_cast<std::int64_t>(digits.size());
  BigUint q = BigUint::FromDecimalDigits(digits);
  int s = 0;
  bool sticky = more;
  if (e >= 0) {
    q.MulPow10(static_cast<int>(e));
  } else {
    // The leading bit of the quotient lies at this estimate or one above it.
    const int topEstimate = (q.BitLength() - 1) + FloorLog2Pow10(static_cast<int>(e));
    s = std::max(0, precision + 4 - topEstimate);
    if (topEstimate - precision < denormalLsb + 4) s = std::max(s, 4 - denormalLsb);
    q.ShiftLeft(s);
    sticky = q.DivPow10(static_cast<int>(-e)) || sticky;
  }
  const int top = q.BitLength() - 1 - s;  // the exponent of the leading bit
  int lsb = std::max(top - (precision - 1), denormalLsb);
  const int shift = lsb + s;  // bits of q below the last one kept
  CutBits cut;
  if (shift <= 0) {
    cut.kept = q.Bits128From(0) << -shift;  // exact
  } else {
    cut = {q.Bits128From(shift), q.Bit(shift - 1), sticky || q.AnyBitBelow(shift - 1)};
  }
  const Rounded rounded = RoundNearestEven(cut, precision);
  const U128 m = rounded.value;
  if (rounded.carry) ++lsb;
  if (m == 0) return EncodeFields(kind, fields);
  const bool normal = (m >> (precision - 1)) & 1;
  const std::int64_t field = normal ? std::int64_t{lsb} + (precision - 1) + Bias(kind) : 0;
  // Where the exponent field of all ones holds numbers, rounding may end on them (and on the
  // NaN above the largest, which is then the answer).
  const bool topHoldsNumbers = TopExponentOf(kind) == TopExponent::NanOnly;
  if (field > allOnes || (field == allOnes && !topHoldsNumbers)) {
    return EncodeFields(kind, OverflowFields(kind, negative));
  }
  fields.exponentField = static_cast<std::uint32_t>(field);
  fields.fraction = m & ((U128{1} << FractionBits(kind)) - 1);
  fields.integerBit = !HasHiddenBit(kind) && normal;
  return EncodeFields(kind, fields);
}

}  // namespace mantika
