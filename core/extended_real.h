// The extended type the programs compute with: the x87's own long double where the machine
// has it, else the software type (MANTIKA_SOFT_EXTENDED); and the few operations they need,
// alike for both.
#pragma once

#include <cmath>
#include <cstdint>

#if MANTIKA_SOFT_EXTENDED
#include "soft_extended.h"
#endif

namespace mantika {

#if MANTIKA_SOFT_EXTENDED

using ExtendedReal = SoftExtended;

inline ExtendedReal ExtendedFromInt(std::int64_t n) { return SoftExtended::FromInt(n); }
inline ExtendedReal ExtendedFromFloat(float v) { return SoftExtended::FromFloat(v); }
inline ExtendedReal ExtendedFromDouble(double v) { return SoftExtended::FromDouble(v); }
inline float ToSingle(ExtendedReal x) { return x.ToFloat(); }
inline double ToDouble(ExtendedReal x) { return x.ToDouble(); }
inline bool IsInfinite(ExtendedReal x) { return x.IsInfinite(); }
inline ExtendedReal Abs(ExtendedReal x) { return x.Abs(); }
inline ExtendedReal NearbyInt(ExtendedReal x) { return x.NearbyInt(); }
inline ExtendedReal Floor(ExtendedReal x) { return x.Floor(); }
inline std::uint64_t ToUint64(ExtendedReal x) { return x.ToUint64(); }

#else

using ExtendedReal = long double;

inline ExtendedReal ExtendedFromInt(std::int64_t n) { return static_cast<long double>(n); }
inline ExtendedReal ExtendedFromFloat(float v) { return v; }
inline ExtendedReal ExtendedFromDouble(double v) { return v; }
inline float ToSingle(ExtendedReal x) { return static_cast<float>(x); }
inline double ToDouble(ExtendedReal x) { return static_cast<double>(x); }
inline bool IsInfinite(ExtendedReal x) { return std::isinf(x); }
inline ExtendedReal Abs(ExtendedReal x) { return std::fabs(x); }
inline ExtendedReal NearbyInt(ExtendedReal x) { return std::nearbyint(x); }
inline ExtendedReal Floor(ExtendedReal x) { return std::floor(x); }
inline std::uint64_t ToUint64(ExtendedReal x) { return static_cast<std::uint64_t>(x); }

#endif

// The conversions between the types, spelled alike for all of them: exact on the way up,
// rounded to nearest on the way down.
inline ExtendedReal ToExtended(float v) { return ExtendedFromFloat(v); }
inline ExtendedReal ToExtended(double v) { return ExtendedFromDouble(v); }
inline ExtendedReal ToExtended(ExtendedReal v) { return v; }
template <typename Real>
Real FromExtended(ExtendedReal x);
template <>
inline float FromExtended<float>(ExtendedReal x) {
  return ToSingle(x);
}
template <>
inline double FromExtended<double>(ExtendedReal x) {
  return ToDouble(x);
}
template <>
inline ExtendedReal FromExtended<ExtendedReal>(ExtendedReal x) {
  return x;
}

}  // namespace mantika
