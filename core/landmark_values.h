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
// unnormal, pseudo_infinity, pseudo_nan. A format without infinity has one NaN, its
// quiet_nan, and its largest number below it.
std::vector<LandmarkValue> LandmarkValues(RealKind kind);

// The largest finite magnitude, with the sign: below the field of all ones, or in it for a
// format whose top binade holds numbers (all but its NaN).
RealFields LargestFields(const RealFormat& format, bool sign);
inline RealFields LargestFields(RealKind kind, bool sign) {
  return LargestFields(FormatOf(kind), sign);
}

}  // namespace mantika
