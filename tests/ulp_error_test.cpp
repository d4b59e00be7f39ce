// The error in ulps against the machine's extended arithmetic, where the difference and its
// quotient by the ulp are exact: whole numbers times powers of ten, stored as single in each
// of the hardware's rounding modes.
#define __USE_MINGW_ANSI_STDIO 1  // long double in printf on Windows too
#include "ulp_error.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <random>

namespace mantika::test {
namespace {

TEST(UlpError, AgreesWithExactMachineArithmetic) {
  std::mt19937_64 random(5);
  const int modes[] = {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD};
  for (int i = 0; i < 100000; ++i) {
    const auto n = static_cast<std::int64_t>(1 + random() % (1u << 24));
    const int p = static_cast<int>(random() % 9);
    const bool negative = random() & 1;
    long double x = static_cast<long double>(n);
    for (int k = 0; k < p; ++k) x *= 10;  // exact: below 2^51
    if (negative) x = -x;
    std::fesetround(modes[i % 4]);
    const volatile float f = static_cast<float>(x);
    std::fesetround(FE_TONEAREST);
    int e2 = 0;
    std::frexp(f, &e2);
    const std::int64_t ulp = e2 - 24;
    const auto m = static_cast<std::int64_t>(
        std::ldexp(std::fabs(static_cast<double>(f)), -static_cast<int>(ulp)));
    const long double error = std::ldexp((static_cast<long double>(f) - x), -static_cast<int>(ulp));
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.6Lg", error);
    ExactValue exact;
    exact.negative = negative;
    exact.numerator = BigUint(static_cast<unsigned __int128>(n));
    exact.pow10 = p;
    const UlpDistance d = UlpError({f < 0, static_cast<unsigned __int128>(m), ulp}, exact, ulp);
    ASSERT_EQ(d.ulps, std::string(expected)) << n << "e" << p << (negative ? " negated" : "");
    ASSERT_EQ(d.sign, error > 0 ? 1 : error < 0 ? -1 : 0);
  }
}

}  // namespace
}  // namespace mantika::test
