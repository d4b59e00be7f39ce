#include "ratio_text.h"

#include <gtest/gtest.h>

namespace mantika::test {
namespace {

// Written as "%.6g" writes numbers, rounded to nearest with ties to even, from integers.
TEST(RatioText, SixSignificantDigits) {
  const struct {
    std::uint64_t numerator, denominator;
    int pow2;
    std::int64_t pow10;
    bool negative, above;
    const char* text;
  } cases[] = {
      {0, 7, 0, 0, true, false, "0"},
      {1, 3, 0, 0, false, false, "0.333333"},
      {2, 3, 0, 0, true, false, "-0.666667"},
      {1234565, 1, 0, -6, false, false, "1.23456"},  // a tie: to the even 6
      {1234575, 1, 0, -6, false, false, "1.23458"},  // a tie: to the even 8
      {1234565, 1, 0, -6, false, true, "1.23457"},   // a little above the tie
      {9999995, 1, 0, -7, false, false, "1"},        // a tie that carries
      {5, 1, -1, 0, false, false, "2.5"},
      {1, 1, 0, -4, false, false, "0.0001"},
      {1, 1, 0, -5, false, false, "1e-05"},
      {123456, 1, 0, 0, false, false, "123456"},
      {1, 1, 0, 6, false, false, "1e+06"},
      {123456789, 1, 0, 0, true, false, "-1.23457e+08"},
      {1, 3, 0, 5000, false, false, "3.33333e+4999"},
      {1, 1, -16445, 0, false, false, "3.6452e-4951"},
      {3, 1, 16000, -7000, false, false, "9.05841e-2184"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SixSignificantDigits(BigUint(c.numerator), BigUint(c.denominator), c.pow2, c.pow10,
                                   c.negative, c.above),
              c.text)
        << c.numerator << "/" << c.denominator << " 2^" << c.pow2 << " 10^" << c.pow10;
  }
}

}  // namespace
}  // namespace mantika::test
