// Extended values in tests: written as the hardware's long double on an x87 machine, and
// turned into the type the programs compute with (the same bits), and back.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "extended_real.h"
#include "real_bits.h"
#include "real_fields.h"

namespace mantika::test {

#if LDBL_MANT_DIG == 64  // the x87 format: the same bits

inline ExtendedReal X(long double value) {
  ExtendedReal x{};
  std::memcpy(&x, &value, 10);
  return x;
}

inline long double Hw(ExtendedReal value) {
  long double x = 0;
  std::memcpy(&x, &value, 10);
  return x;
}

#else  // a wider long double (IEEE binary128): rounded to 64 bits, and back exactly

inline ExtendedReal X(long double value) {
  if (std::isinf(value)) return SoftExtended::FromBits(value < 0 ? 0xFFFF : 0x7FFF, 1ULL << 63);
  if (std::isnan(value)) return SoftExtended::FromBits(0x7FFF, 3ULL << 62);
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  const auto m = static_cast<unsigned __int128>(std::ldexp(fraction, 113));
  return SoftExtended::FromScaled(std::signbit(value), exponent - 113, m);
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
