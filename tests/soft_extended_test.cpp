// The software extended type against the x87 over random operands of every class: identical
// bits for every operation.
#include "soft_extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace mantika::test {
namespace {

long double Hard(SoftExtended x) {
  unsigned char bytes[16] = {};
  const std::uint64_t m = x.Significand();
  const std::uint16_t se = x.SignExponent();
  std::memcpy(bytes, &m, 8);
  std::memcpy(bytes + 8, &se, 2);
  long double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

SoftExtended Soft(long double v) {
  unsigned char bytes[16];
  std::memcpy(bytes, &v, sizeof v);
  std::uint64_t m;
  std::uint16_t se;
  std::memcpy(&m, bytes, 8);
  std::memcpy(&se, bytes + 8, 2);
  return SoftExtended::FromBits(se, m);
}

bool Same(SoftExtended a, SoftExtended b) {
  return a.Significand() == b.Significand() && a.SignExponent() == b.SignExponent();
}

// Operands of every class, the boundaries favoured.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}
  SoftExtended Next() {
    const std::uint64_t r = random_();
    const bool sign = r & 1;
    std::uint64_t m = random_();
    int field;
    switch ((r >> 1) % 16) {
      case 0:  // zero
        return SoftExtended::FromBits(static_cast<std::uint16_t>(sign << 15), 0);
      case 1:  // denormal or pseudo-denormal
        field = 0;
        m >>= (r >> 8) % 64;
        if ((r >> 16) % 4 == 0) m |= std::uint64_t{1} << 63;
        break;
      case 2:  // infinity, NaN, or a pseudo-one
        field = 0x7FFF;
        if ((r >> 8) % 3 == 0) m = std::uint64_t{1} << 63;
        if ((r >> 10) % 5 == 0) m &= ~(std::uint64_t{1} << 63);
        break;
      case 3:  // unnormal
        field = 1 + static_cast<int>((r >> 8) % 0x7FFE);
        m &= ~(std::uint64_t{1} << 63);
        break;
      case 4:  // near the top and the bottom of the normal range
        field = (r >> 8) & 1 ? 0x7FFE - static_cast<int>((r >> 9) % 70)
                             : 1 + static_cast<int>((r >> 9) % 70);
        m |= std::uint64_t{1} << 63;
        break;
      case 5:  // few significant bits: exact results and ties
        field = 16383 + static_cast<int>((r >> 8) % 64) - 32;
        m = (m | std::uint64_t{1} << 63) & ~((std::uint64_t{1} << ((r >> 20) % 64)) - 1);
        break;
      default:  // normal, exponents close together or anywhere
        field = (r >> 8) % 4 ? 16383 + static_cast<int>((r >> 10) % 130) - 65
                             : 1 + static_cast<int>((r >> 10) % 0x7FFE);
        m |= std::uint64_t{1} << 63;
        break;
    }
    return SoftExtended::FromBits(static_cast<std::uint16_t>(sign << 15 | field), m);
  }
  std::uint64_t Raw() { return random_(); }

 private:
  std::mt19937_64 random_;
};

long Count(long quick) {
  const char* given = std::getenv("MANTIKA_DIFFERENTIAL_COUNT");
  return given ? std::atol(given) : quick;
}

std::string Show(SoftExtended x) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X %016llX", x.SignExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return text;
}

// Every operation on one pair, software against hardware.
void ExpectSameArithmetic(SoftExtended a, SoftExtended b) {
  const long double x = Hard(a), y = Hard(b);
  SCOPED_TRACE(Show(a) + " , " + Show(b));
  EXPECT_PRED2(Same, a + b, Soft(x + y)) << "+";
  EXPECT_PRED2(Same, a - b, Soft(x - y)) << "-";
  EXPECT_PRED2(Same, a * b, Soft(x * y)) << "*";
  EXPECT_PRED2(Same, a / b, Soft(x / y)) << "/";
  EXPECT_EQ(a == b, x == y);
  EXPECT_EQ(a < b, x < y);
  EXPECT_PRED2(Same, -a, Soft(-x));
  // An infinity as the x87 compares it: a pseudo-infinity equals nothing.
  constexpr long double infinity = std::numeric_limits<long double>::infinity();
  EXPECT_EQ(a.IsInfinite(), x == infinity || x == -infinity);
}

// The hardware to hold the software type against: an x87 long double.
class SoftExtendedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::numeric_limits<long double>::digits != 64) {
      GTEST_SKIP() << "this machine's long double is not the x87 format";
    }
  }
};

TEST_F(SoftExtendedTest, ArithmeticAgreesWithTheHardware) {
  Operands operands(1);
  const long count = Count(300000);
  for (long i = 0; i < count && !HasFailure(); ++i) {
    const SoftExtended a = operands.Next(), b = operands.Next();
    ExpectSameArithmetic(a, b);
  }
}

TEST_F(SoftExtendedTest, EveryPairOfSpecialOperands) {
  // Each of these with either sign: zero, the smallest denormal, a pseudo-denormal, the
  // smallest and largest normal, one, infinity, quiet and signalling NaNs with one payload,
  // the indefinite's significand, an unnormal, a pseudo-infinity and a pseudo-NaN.
  const std::pair<std::uint16_t, std::uint64_t> patterns[] = {
      {0, 0},
      {0, 1},
      {0, 0x8000000000000001},
      {1, 0x8000000000000000},
      {0x7FFE, 0xFFFFFFFFFFFFFFFF},
      {0x3FFF, 0x8000000000000000},
      {0x7FFF, 0x8000000000000000},
      {0x7FFF, 0xC000000000000005},
      {0x7FFF, 0x8000000000000005},
      {0x7FFF, 0xC000000000000000},
      {0x3FFF, 0x4000000000000000},
      {0x7FFF, 0},
      {0x7FFF, 0x4000000000000000},
  };
  std::vector<SoftExtended> values;
  for (const auto& [se, m] : patterns) {
    values.push_back(SoftExtended::FromBits(se, m));
    values.push_back(SoftExtended::FromBits(se | 0x8000, m));
  }
  for (SoftExtended a : values) {
    for (SoftExtended b : values) ExpectSameArithmetic(a, b);
  }
}

TEST_F(SoftExtendedTest, ConversionsAgreeWithTheHardware) {
  Operands operands(2);
  const long count = Count(300000);
  for (long i = 0; i < count; ++i) {
    const SoftExtended a = operands.Next();
    const long double x = Hard(a);
    SCOPED_TRACE(Show(a));
    const float f = static_cast<float>(x);
    const float sf = a.ToFloat();
    ASSERT_EQ(std::memcmp(&f, &sf, sizeof f), 0) << "to single";
    const double d = static_cast<double>(x);
    const double sd = a.ToDouble();
    ASSERT_EQ(std::memcmp(&d, &sd, sizeof d), 0) << "to double";

    const std::uint64_t raw = operands.Raw();
    std::uint32_t bits32 = static_cast<std::uint32_t>(raw);
    float single;
    std::memcpy(&single, &bits32, sizeof single);
    double dbl;
    std::memcpy(&dbl, &raw, sizeof dbl);
    ASSERT_PRED2(Same, SoftExtended::FromFloat(single), Soft(static_cast<long double>(single)));
    ASSERT_PRED2(Same, SoftExtended::FromDouble(dbl), Soft(static_cast<long double>(dbl)));
    const auto integer = static_cast<std::int64_t>(raw) >> (raw % 64);
    ASSERT_PRED2(Same, SoftExtended::FromInt(integer), Soft(static_cast<long double>(integer)));
  }
}

}  // namespace
}  // namespace mantika::test
