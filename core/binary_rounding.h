// An exact binary number rounded to a type: the one place where a value computed exactly
// (a read decimal, a sum, a quotient, a square root) becomes the fields of a type, with the
// bits the rounding looked at.
#pragma once

#include <cstdint>

#include "big_uint.h"
#include "real_fields.h"
#include "real_format.h"
#include "rounding.h"

namespace mantika {

struct BinaryRounding {
  RealFields fields;
  RealFields truncated;        // the kept bits as fields, before rounding touched them
  U128 kept = 0;               // the kept bits before rounding, Precision(kind) at most
  std::int64_t lastPlace = 0;  // the exponent of the last kept bit: the ulp here
  bool guard = false;          // the first bit cut off
  bool sticky = false;         // any bit after it
  Rounding rounding = Rounding::Exact;
  bool carry = false;  // rounding up made the kept bits one bit longer
  // Past the largest finite value: the fields are OverflowFields, or the largest finite
  // magnitude where the mode rounds toward it.
  bool overflow = false;
  // Below the smallest normal magnitude once rounded to the precision with no bound on the
  // exponent (IEEE 754's tininess after rounding); never for zero.
  bool tiny = false;
};

// (q + d) * 2^exponent, rounded in `mode`, where 0 < d < 1 when `sticky` and d = 0
// otherwise; the sign is `negative`, zero included. With `sticky`, q must reach at least one
// bit below the last kept place (the guard bit), which holds when q has two more bits than the
// precision and exponent lies two below the last place of the denormals; q may be 0 then.
BinaryRounding RoundToFormat(const RealFormat& format, RoundingMode mode, bool negative,
                             const BigUint& q, std::int64_t exponent, bool sticky);

// The same, to nearest with ties to even, into one of the named types.
inline BinaryRounding RoundToKind(RealKind kind, bool negative, const BigUint& q,
                                  std::int64_t exponent, bool sticky) {
  return RoundToFormat(FormatOf(kind), RoundingMode::TiesToEven, negative, q, exponent, sticky);
}

// The exponent of the last place of the kind's denormals: 2^DenormalLastPlace is the
// smallest positive value. Without denormals (e8m0) the field 0 is a normal exponent.
constexpr std::int64_t DenormalLastPlace(const RealFormat& format) {
  return (HasDenormals(format) ? 1 : 0) - Bias(format) - FractionBits(format);
}
constexpr std::int64_t DenormalLastPlace(RealKind kind) {
  return DenormalLastPlace(FormatOf(kind));
}

}  // namespace mantika
