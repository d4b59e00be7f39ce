#include "big_uint.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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

// A quotient of up to 32 bits: n = q d + r with r < d, for divisors of every size and
// quotients near 0, near 2^32 and between, the divisor's leading bits all ones or one alone,
// remainders up to the largest.
TEST(BigUint, SmallQuotientsLeaveTheirRemainder) {
  std::mt19937_64 random(17);
  for (int i = 0; i < 20000; ++i) {
    BigUint d = RandomNumber(random, 1 + static_cast<int>(random() % 400));
    if (i % 5 == 1) {
      d = BigUint(1);
      d.ShiftLeft(static_cast<int>(random() % 300));
    }
    if (i % 5 == 2) {
      d = BigUint(1);
      d.ShiftLeft(static_cast<int>(random() % 300) + 1);
      d.Subtract(BigUint(1));
    }
    const std::uint32_t q = i % 3 == 0   ? ~0u - static_cast<std::uint32_t>(random() % 3)
                            : i % 3 == 1 ? static_cast<std::uint32_t>(random() % 3)
                                         : static_cast<std::uint32_t>(random());
    BigUint r = RandomNumber(random, 1 + static_cast<int>(random() % 400));
    while (Compare(r, d) >= 0) r.ShiftRight(1);
    if (i % 4 == 3) {  // the largest remainder, where an estimate from leading bits overshoots
      r = d;
      r.Subtract(BigUint(1));
    }
    BigUint n = d;
    n.MulSmall(q);
    n.Add(r);
    ASSERT_EQ(n.DivideSmallQuotient(d), q) << i;
    ASSERT_EQ(Compare(n, r), 0) << i;
  }
}

// Long division: n = q d + r, r < d, for quotients and divisors of one word to thousands of
// bits, remainders of zero and the largest among them.
TEST(BigUint, DivisionGivesQuotientAndRemainder) {
  std::mt19937_64 random(19);
  for (int i = 0; i < 3000; ++i) {
    BigUint d = RandomNumber(random, 1 + static_cast<int>(random() % 3000));
    if (i % 7 == 0) d = BigUint(1 + random() % 0xFFFFFFFFu);
    const BigUint q = RandomNumber(random, 1 + static_cast<int>(random() % 3000));
    BigUint r = i % 4 == 0 ? BigUint(0) : RandomNumber(random, 64);
    while (Compare(r, d) >= 0) r.ShiftRight(1);
    if (i % 4 == 1) {
      r = d;
      r.Subtract(BigUint(1));
    }
    BigUint n = d;
    n.Multiply(q);
    n.Add(r);
    BigUint quotient = n;
    const BigUint remainder = quotient.DivideWithRemainder(d);
    ASSERT_EQ(Compare(quotient, q), 0) << i;
    ASSERT_EQ(Compare(remainder, r), 0) << i;
    BigUint alone = n;
    EXPECT_EQ(alone.Divide(d), !r.IsZero());
    EXPECT_EQ(Compare(alone, q), 0);
  }
}

// Decimal digits both ways: random digit strings of up to 20,000 digits read (nine at a time)
// and written (split in halves past 40 words) give themselves back.
TEST(BigUint, DecimalDigitsBothWays) {
  std::mt19937_64 random(9);
  for (int i = 0; i < 200; ++i) {
    const std::size_t length = 1 + random() % (i < 150 ? 600 : 20000);
    std::string digits(1, static_cast<char>('1' + random() % 9));
    for (std::size_t d = 1; d < length; ++d) digits += static_cast<char>('0' + random() % 10);
    // Runs of zeros where the halves meet.
    if (i % 3 == 0 && length > 40) digits.replace(length / 2 - 10, 20, std::string(20, '0'));
    ASSERT_EQ(BigUint::FromDecimalDigits(digits).ToDecimal(), digits) << length;
  }
  EXPECT_EQ(BigUint(0).ToDecimal(), "0");
}

// The whole square root: r^2 <= n < (r + 1)^2, and the remainder reported exactly when
// r^2 != n; squares give their root back with none.
TEST(BigUint, SquareRootAndSum) {
  std::mt19937_64 random(13);
  for (int i = 0; i < 500; ++i) {
    const BigUint n = RandomNumber(random, 64 + static_cast<int>(random() % 3000));
    BigUint r = n;
    const bool remainder = r.SquareRoot();
    BigUint square = r, next = r;
    square.Multiply(r);
    next.AddSmall(1);
    BigUint nextSquare = next;
    nextSquare.Multiply(next);
    ASSERT_LE(Compare(square, n), 0);
    ASSERT_GT(Compare(nextSquare, n), 0);
    EXPECT_EQ(remainder, Compare(square, n) != 0);
    BigUint root = square;
    EXPECT_FALSE(root.SquareRoot());
    EXPECT_EQ(Compare(root, r), 0);
    // a + b - b = a.
    const BigUint b = RandomNumber(random, 64 + static_cast<int>(random() % 3000));
    BigUint sum = n;
    sum.Add(b);
    sum.Subtract(b);
    EXPECT_EQ(Compare(sum, n), 0);
  }
}

}  // namespace
}  // namespace mantika::test
