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
  U128 kept = 0;               // the kept bits before rounding, Precision(kind) at most
  std::int64_t lastPlace = 0;  // the exponent of the last kept bit: the ulp here
  bool guard = false;          // the first bit cut off
  bool sticky = false;         // any bit after it
  Rounding rounding = Rounding::Exact;
  bool carry = false;     // rounding up made the kept bits one bit longer
  bool overflow = false;  // past the largest finite value: the fields are OverflowFields
  // Below the smallest normal magnitude once rounded to the precision with no bound on the
  // exponent (IEEE 754's tininess after rounding); never for zero.
  bool tiny = false;
};

// (q + d) * 2^exponent, rounded to nearest with ties to even, where 0 < d < 1 when `sticky`
// and d = 0 otherwise; the sign is `negative`, zero included. With `sticky`, q must reach at
// least one bit below the last kept place (the guard bit), which holds when q has two more
// bits than the precision and exponent lies two below the last place of the denormals.
BinaryRounding RoundToKind(RealKind kind, bool negative, const BigUint& q, std::int64_t exponent,
                           bool sticky);

// The exponent of the last place of the kind's denormals: 2^DenormalLastPlace is the
// smallest positive value.
constexpr std::int64_t DenormalLastPlace(RealKind kind) {
  return 1 - Bias(kind) - FractionBits(kind);
}

}  // namespace mantika
