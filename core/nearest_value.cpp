#include "nearest_value.h"

#include <cassert>
#include <cmath>

#include "big_uint.h"
#include "real_fields.h"

namespace mantika {

ByteImage NearestImage(RealKind kind, bool negative, const std::string& digits, std::int64_t k,
                       bool more) {
  RealFields fields;
  fields.sign = negative;
  if (digits.empty()) return EncodeFields(kind, fields);
  const int precision = MantissaBits(kind) + (HasHiddenBit(kind) ? 1 : 0);
  const int denormalLsb = 1 - Bias(kind) - FractionBits(kind);
  const auto allOnes = static_cast<std::uint32_t>(AllOnesExponent(kind));
  // Far past either end of the range, the answer is plain.
  if (k > 5000) {
    fields.exponentField = allOnes;
    fields.integerBit = !HasHiddenBit(kind);
    return EncodeFields(kind, fields);
  }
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
    const double topEstimate = (q.BitLength() - 1) + e * std::log2(10.0);
    s = std::max(0, precision + 4 - static_cast<int>(std::floor(topEstimate)));
    if (topEstimate - precision < denormalLsb + 4) s = std::max(s, 4 - denormalLsb);
    q.ShiftLeft(s);
    sticky = q.DivPow10(static_cast<int>(-e)) || sticky;
  }
  const int top = q.BitLength() - 1 - s;  // the exponent of the leading bit
  int lsb = std::max(top - (precision - 1), denormalLsb);
  const int shift = lsb + s;  // bits of q below the last one kept
  std::uint64_t m;
  bool half = false;
  if (shift <= 0) {
    m = q.BitsFrom(0) << -shift;  // exact
  } else {
    m = q.BitsFrom(shift);
    half = q.Bit(shift - 1);
    sticky = sticky || q.AnyBitBelow(shift - 1);
  }
  if (half && (sticky || (m & 1))) {
    // Rounding up may carry into one more bit.
    const bool carry = precision == 64 ? m == ~std::uint64_t{0} : (m + 1) >> precision != 0;
    ++m;
    if (carry) {
      m = std::uint64_t{1} << (precision - 1);
      ++lsb;
    }
  }
  if (m == 0) return EncodeFields(kind, fields);
  const bool normal = (m >> (precision - 1)) & 1;
  const std::int64_t field = normal ? std::int64_t{lsb} + (precision - 1) + Bias(kind) : 0;
  if (field >= allOnes) {
    fields.exponentField = allOnes;
    fields.integerBit = !HasHiddenBit(kind);
    return EncodeFields(kind, fields);
  }
  fields.exponentField = static_cast<std::uint32_t>(field);
  fields.fraction = m & ((std::uint64_t{1} << FractionBits(kind)) - 1);
  fields.integerBit = !HasHiddenBit(kind) && normal;
  return EncodeFields(kind, fields);
}

}  // namespace mantika
