#include "log_estimate.h"

#include <gtest/gtest.h>

#include "big_uint.h"

namespace mantika::test {
namespace {

// floor(n log10 2) = d exactly when 10^d <= 2^n < 10^(d+1), checked with big integers for
// every n of the range; for negative n, floor(-x) = -floor(x) - 1 as x is never whole.
TEST(LogEstimate, FloorLog10Pow2OverItsWholeRange) {
  EXPECT_EQ(FloorLog10Pow2(0), 0);
  BigUint power2(1), nextPower10(10);
  int d = 0;
  for (int n = 1; n <= MaxLog10Pow2; ++n) {
    power2.ShiftLeft(1);
    if (Compare(nextPower10, power2) <= 0) {
      nextPower10.MulSmall(10);
      ++d;
    }
    ASSERT_EQ(FloorLog10Pow2(n), d) << n;
    ASSERT_EQ(FloorLog10Pow2(-n), -d - 1) << -n;
  }
}

// floor(n log2 10) is one less than the bit length of 10^n.
TEST(LogEstimate, FloorLog2Pow10OverItsWholeRange) {
  EXPECT_EQ(FloorLog2Pow10(0), 0);
  BigUint power10(1);
  for (int n = 1; n <= MaxLog2Pow10; ++n) {
    power10.MulSmall(10);
    const int b = power10.BitLength() - 1;
    ASSERT_EQ(FloorLog2Pow10(n), b) << n;
    ASSERT_EQ(FloorLog2Pow10(-n), -b - 1) << -n;
  }
}

}  // namespace
}  // namespace mantika::test
