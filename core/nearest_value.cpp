#include "nearest_value.h"

#include <algorithm>
#include <cassert>

#include "big_uint.h"
#include "binary_rounding.h"
#include "log_estimate.h"
#include "real_fields.h"

namespace mantika {

ByteImage NearestImage(RealKind kind, bool negative, const std::string& digits, std::int64_t k,
                       bool more, RoundingMode mode) {
  const RealFormat& format = FormatOf(kind);
  const auto rounded = [&](const BigUint& q, std::int64_t exponent, bool sticky) {
    return EncodeFields(kind, RoundToFormat(format, mode, negative, q, exponent, sticky).fields);
  };
  if (digits.empty()) return rounded(BigUint(0), 0, false);
  const int precision = Precision(kind);
  const auto denormalLsb = static_cast<int>(DenormalLastPlace(kind));
  // Far past either end of the range only the direction counts: rounded as a value far
  // above the largest, or as one below every bit of the denormals.
  if (k > 5000) return rounded(BigUint(1), 20000, false);
  if (k < -5000) return rounded(BigUint(0), denormalLsb - 2, true);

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
  return rounded(q, -s, sticky);
}

}  // namespace mantika
