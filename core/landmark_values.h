// The landmarks a student looks at first in each format, as fields derived from the format's
// row: zeros, the ends of the denormals and the normals, one and the value after it,
// infinities, the NaNs, and for extended the patterns only it can hold.
#pragma once

#include <vector>

#include "real_fields.h"
#include "real_format.h"

namespace mantika {

struct LandmarkValue {
  const char* code;  // "plus_zero", "minus_zero", "smallest_denormal", ...
  RealFields fields;
};

// In this order, each where the format has it: plus_zero, minus_zero, smallest_denormal,
// largest_denormal, smallest_normal, one, after_one, largest, plus_infinity, minus_infinity,
// quiet_nan, signalling_nan; for the format with a stored integer bit also pseudo_denormal,
// unnormal, pseudo_infinity, pseudo_nan. A format without infinity has at most one NaN, its
// quiet_nan; one and the value after it are left out where the bias leaves them no normal.
std::vector<LandmarkValue> LandmarkValues(RealKind kind);

}  // namespace mantika
