#include "big_uint.h"

#include <gtest/gtest.h>

#include <random>

namespace mantika::test {
namespace {

BigUint RandomNumber(std::mt19937_64& random, int bits) {
  BigUint n(random() | 1);
  for (int b = 64; b < bits; b += 32) {
    n.ShiftLeft(32);
    n.AddSmall(static_cast<std::uint32_t>(random()));
  }
  return n;
}

// The table and the long division against the reference that goes 10^9 at a time, over
// random numbers of up to 40,000 bits and powers up to 10^7000, near-equal sizes included.
TEST(BigUint, PowersOfTenAgreeWithTheStepwiseReference) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 300; ++i) {
    const int exponent = static_cast<int>(random() % 7000);
    const int bits = 64 + static_cast<int>(random() % 40000);
    const BigUint n = RandomNumber(random, bits);
    BigUint fast = n, slow = n;
    fast.MulPow10(exponent);
    slow.MulPow10Stepwise(exponent);
    ASSERT_EQ(Compare(fast, slow), 0) << exponent << " " << bits;
    fast = n;
    slow = n;
    ASSERT_EQ(fast.DivPow10(exponent), slow.DivPow10Stepwise(exponent)) << exponent << " " << bits;
    ASSERT_EQ(Compare(fast, slow), 0) << exponent << " " << bits;
    // Exactly divisible: no remainder, the factor comes back.
    BigUint product = n;
    product.MulPow10(exponent);
    EXPECT_FALSE(product.DivPow10(exponent));
    ASSERT_EQ(Compare(product, n), 0);
  }
}

}  // namespace
}  // namespace mantika::test
