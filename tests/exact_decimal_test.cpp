// Exact decimals against binary big integers: the base-10^9 products and the whole part of a
// quotient found there agree with the same numbers made and divided in base 2^32.
#include "exact_decimal.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace mantika {
namespace {

using U128 = unsigned __int128;

U128 RandomMantissa(std::mt19937_64& random, int bits) {
  const U128 m = (static_cast<U128>(random()) << 64 | random()) >> (128 - bits);
  return m == 0 ? 1 : m;
}

// m * 2^e in base 2^32 written out, the point placed by hand where e < 0 (m 5^-e / 10^-e).
std::string BinaryReference(U128 m, int e) {
  BigUint n(m);
  if (e >= 0) {
    n.ShiftLeft(e);
    return n.ToDecimal();
  }
  for (int i = 0; i < -e; ++i) n.MulSmall(5);
  std::string digits = n.ToDecimal();
  const auto places = static_cast<std::size_t>(-e);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  digits.insert(digits.size() - places, ".");
  while (digits.back() == '0') digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  return digits;
}

TEST(ExactDecimal, AgreesWithBinaryBigIntegers) {
  std::mt19937_64 random(23);
  for (int i = 0; i < 400; ++i) {
    const U128 m = RandomMantissa(random, 1 + static_cast<int>(random() % 128));
    const int e = static_cast<int>(random() % 33001) - 16500;
    ASSERT_EQ(ExactDecimal(m, e), BinaryReference(m, e)) << i << " e " << e;
    ASSERT_EQ(ExactDecimal(BigUint(m), e), BinaryReference(m, e)) << i << " e " << e;
  }
}

// A quotient whose denominator fits 64 bits is written from base 10^9; the same quotient with
// its denominator 2^65 times larger (and the exponent 65 more) is divided in base 2^32. Their
// expansions, periods and all, are the same.
TEST(ExactDecimal, AQuotientIsTheSameWrittenEitherWay) {
  std::mt19937_64 random(29);
  for (int i = 0; i < 3000; ++i) {
    const BigUint n(RandomMantissa(random, 1 + static_cast<int>(random() % 113)));
    const BigUint d(RandomMantissa(random, 1 + static_cast<int>(random() % 64)));
    const std::int64_t e = i % 2 ? static_cast<std::int64_t>(random() % 16500)
                                 : static_cast<std::int64_t>(random() % 200);
    BigUint wide = d;
    wide.ShiftLeft(65);
    const std::size_t significant = i % 3 ? 60 : 400;
    const DecimalExpansion fast = FractionDecimal(n, d, e, significant);
    const DecimalExpansion reference = FractionDecimal(n, wide, e + 65, significant);
    ASSERT_EQ(fast.digits, reference.digits) << i;
    ASSERT_EQ(fast.ends, reference.ends) << i;
    ASSERT_EQ(fast.periodStart, reference.periodStart) << i;
    ASSERT_EQ(fast.periodLength, reference.periodLength) << i;
  }
}

}  // namespace
}  // namespace mantika
