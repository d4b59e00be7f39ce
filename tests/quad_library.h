// The C library's own 128-bit type, to hold quad against: its reading and its printing.
// x86-64 has __float128 with GCC's libquadmath; 64-bit ARM's long double is quad itself.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__x86_64__)
#if __has_include(<quadmath.h>)
#include <quadmath.h>
#else
// clang does not search GCC's own headers; the library is the same.
extern "C" __float128 strtoflt128(const char*, char**);
extern "C" int quadmath_snprintf(char*, std::size_t, const char*, ...);
#endif
using Quad128 = __float128;
inline Quad128 ParseQuad(const char* text) { return strtoflt128(text, nullptr); }
// `digits` significant digits, as "d.ddd…e±x".
inline std::string PrintQuad(Quad128 value, int digits) {
  char text[128];
  quadmath_snprintf(text, sizeof text, "%.*Qe", digits - 1, value);
  return text;
}
#define MANTIKA_HAS_QUAD_LIBRARY 1
#elif defined(__aarch64__) && __LDBL_MANT_DIG__ == 113
using Quad128 = long double;
inline Quad128 ParseQuad(const char* text) { return std::strtold(text, nullptr); }
inline std::string PrintQuad(Quad128 value, int digits) {
  char text[128];
  std::snprintf(text, sizeof text, "%.*Le", digits - 1, value);
  return text;
}
#define MANTIKA_HAS_QUAD_LIBRARY 1
#else
#define MANTIKA_HAS_QUAD_LIBRARY 0
#endif
