// Extended values in tests: written as the hardware's long double on an x87 machine, and
// turned into the type the programs compute with (the same bits), and back.
#pragma once

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "extended_real.h"
#include "real_bits.h"
#include "real_fields.h"
#include "rounding.h"

namespace mantika::test {

#if LDBL_MANT_DIG == 64  // the x87 format: the same bits

inline ExtendedReal X(long double value) {
  ByteImage image{};
  std::memcpy(image.data(), &value, 10);
  return ExtendedFromImage(image);
}

inline long double Hw(ExtendedReal value) {
  const ByteImage image = ExtendedImage(value);
  long double x = 0;
  std::memcpy(&x, image.data(), 10);
  return x;
}

#else  // a wider long double (IEEE binary128): rounded to 64 bits, and back exactly

inline ExtendedReal X(long double value) {
  RealFields f;
  f.sign = std::signbit(value);
  if (std::isinf(value) || std::isnan(value)) {
    f.exponentField = 0x7FFF;
    f.integerBit = true;
    f.fraction = std::isnan(value) ? 1ULL << 62 : 0;
    return ExtendedFromImage(EncodeFields(Extended, f));
  }
  if (value == 0) return ExtendedFromImage(EncodeFields(Extended, f));
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  const auto m = static_cast<unsigned __int128>(std::ldexp(fraction, 113));
  // m * 2^(exponent - 113) rounded to 64 bits, fewer below the normal range.
  int lsb = std::max(exponent - 1 - 63, 1 - 16383 - 63);
  const Rounded r = RoundNearestEven(CutBelow(m, lsb - (exponent - 113)), 64);
  if (r.carry) ++lsb;
  if (r.value == 0) return ExtendedFromImage(EncodeFields(Extended, f));
  const bool normal = r.value >> 63;
  f.exponentField = normal ? static_cast<std::uint32_t>(lsb + 63 + 16383) : 0;
  if (f.exponentField >= 0x7FFF) return X(f.sign ? -HUGE_VALL : HUGE_VALL);
  f.integerBit = normal;
  f.fraction = r.value & ~(1ULL << 63);
  return ExtendedFromImage(EncodeFields(Extended, f));
}

inline long double Hw(ExtendedReal value) {
  const ByteImage image = ExtendedImage(value);
  const RealFields f = DecodeFields(Extended, image);
  const long double sign = f.sign ? -1.0L : 1.0L;
  if (f.exponentField == 0x7FFF) {
    return f.fraction == 0 ? sign * HUGE_VALL : std::numeric_limits<long double>::quiet_NaN();
  }
  const int e = (f.exponentField == 0 ? 1 : static_cast<int>(f.exponentField)) - 16383 - 63;
  return sign * std::ldexp(static_cast<long double>(MantissaField(Extended, f)), e);
}

#endif

}  // namespace mantika::test
