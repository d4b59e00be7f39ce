#include "decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "big_uint.h"
#include "core_support.h"
#include "extended_support.h"
#include "real_bits.h"
#include "real_fields.h"

namespace mantika::test {
namespace {

// 10^18 after a carry is the same number as 10^17 one place up.
RoundedDigits Normal(RoundedDigits d) {
  if (d.digits == 1000000000000000000ULL) return {d.digits / 10, d.exponent + 1};
  return d;
}

// The C library's exact 18 significant digits, rounded to nearest with ties to even.
RoundedDigits LibraryDigits(long double value) {
  char text[64];
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 17);
  const std::string s(text, end.ptr);
  const std::size_t e = s.find('e');
  return {std::stoull(s.substr(0, 1) + s.substr(2, e - 2)), std::stoi(s.substr(e + 1)) - 17};
}

struct Significand {
  std::uint64_t m;
  int binaryExponent;
};

Significand SignificandOf(long double value) {
  const RealFields f = DecodeFields(Extended, ExtendedImage(X(value)));
  return {static_cast<std::uint64_t>(MantissaField(Extended, f)),
          static_cast<int>(f.exponentField) - Bias(Extended) - 63};
}

long double ValueOf(std::uint64_t m, int exponentField) {
  RealFields f;
  f.exponentField = static_cast<std::uint32_t>(exponentField);
  f.integerBit = true;
  f.fraction = m & ~(std::uint64_t{1} << 63);
  return Hw(ExtendedFromImage(EncodeFields(Extended, f)));
}

void ExpectAllAgree(long double value) {
  const Significand p = SignificandOf(value);
  const RoundedDigits fast = Normal(LeadingDigits18(p.m, p.binaryExponent));
  ASSERT_EQ(fast, Normal(LeadingDigits18Exact(p.m, p.binaryExponent)))
      << std::hex << p.m << std::dec << " * 2^" << p.binaryExponent;
  ASSERT_EQ(fast, LibraryDigits(value))
      << std::hex << p.m << std::dec << " * 2^" << p.binaryExponent;
}

// The top 128 bits of n, truncated, and how far they are shifted.
unsigned __int128 Top128(const BigUint& n, int& cut) {
  cut = n.BitLength() - 128;
  const int from = cut > 0 ? cut : 0;
  const unsigned __int128 bits =
      (static_cast<unsigned __int128>(n.BitsFrom(from + 64)) << 64) | n.BitsFrom(from);
  return cut >= 0 ? bits : bits << -cut;
}

TEST(DecimalDigits, PowerTableEntriesAreTheTruncatedPowers) {
  for (int x = -4928; x <= 4991; x += (x >= -64 && x <= 128) ? 1 : 61) {
    SCOPED_TRACE(x);
    const PowerOfTen128 p = ApproximatePowerOfTen(x);
    ASSERT_TRUE(p.f >> 127);
    // 10^x as a whole number, or 2^-B / 10^-x for x < 0.
    BigUint exact(1);
    if (x >= 0) {
      exact.MulPow10(x);
    } else {
      exact.ShiftLeft(-p.binaryExponent);
      exact.DivPow10(-x);
    }
    int cut = 0;
    const unsigned __int128 top = Top128(exact, cut);
    ASSERT_EQ(x >= 0 ? cut : 0, x >= 0 ? p.binaryExponent : cut);
    ASSERT_LE(p.f, top);
    ASSERT_LE(top - p.f, static_cast<unsigned __int128>(p.error));
    // An entry said to be exact is.
    ASSERT_TRUE(p.error != 0 || (x >= 0 && (cut <= 0 || !exact.AnyBitBelow(cut))));
  }
}

TEST(DecimalDigits, TiesAndPowersOfTen) {
  // 19-digit whole numbers ending in 5 are ties at 18 digits; so are 17 digits and ".25".
  std::mt19937_64 random(5);
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t n = 1000000000000000000ULL + random() % 8000000000000000000ULL;
    ExpectAllAgree(static_cast<long double>(n - n % 10 + 5));
    const std::uint64_t w = 10000000000000000ULL + random() % 90000000000000000ULL;
    ExpectAllAgree(static_cast<long double>(w) + 0.25L);
    ExpectAllAgree(static_cast<long double>(w) + 0.75L);
  }
  // Every power of ten in range and the values next to it.
  for (int k = -4931; k <= 4931; ++k) {
    const long double p = std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
    for (long double v : {p, std::nextafter(p, 0.0L), std::nextafter(p, HUGE_VALL)}) {
      if (!std::isnormal(v)) continue;
      // The exact reference is slow at large exponents; the library checks those.
      if (std::abs(k) <= 400) {
        ExpectAllAgree(v);
      } else {
        const Significand parts = SignificandOf(v);
        ASSERT_EQ(Normal(LeadingDigits18(parts.m, parts.binaryExponent)), LibraryDigits(v)) << k;
      }
    }
  }
  ExpectAllAgree(std::numeric_limits<long double>::max());
  ExpectAllAgree(std::numeric_limits<long double>::min());
}

// How many random patterns: MANTIKA_DIFFERENTIAL_COUNT, or a quick run by default.
long Count(long quick) {
  const char* given = std::getenv("MANTIKA_DIFFERENTIAL_COUNT");
  return given ? std::atol(given) : quick;
}

TEST(DecimalDigits, RandomPatternsAgreeWithTheLibrary) {
  std::mt19937_64 random(20261217);
  const long count = Count(200000);
  for (long i = 0; i < count; ++i) {
    const long double v = ValueOf(random() | std::uint64_t{1} << 63, 1 + random() % 32766);
    const Significand p = SignificandOf(v);
    ASSERT_EQ(Normal(LeadingDigits18(p.m, p.binaryExponent)), LibraryDigits(v))
        << std::hex << p.m << std::dec << " * 2^" << p.binaryExponent;
  }
}

TEST(DecimalDigits, RandomPatternsAgreeWithTheExactReference) {
  std::mt19937_64 random(17);
  for (int i = 0; i < 3000; ++i) {
    // Small exponents are where the exact path is cheap and the table is exact.
    const int field = i % 2 ? 16383 - 200 + random() % 400 : 1 + random() % 32766;
    const long double v = ValueOf(random() | std::uint64_t{1} << 63, field);
    const Significand p = SignificandOf(v);
    ASSERT_EQ(LeadingDigits18(p.m, p.binaryExponent), LeadingDigits18Exact(p.m, p.binaryExponent));
  }
}

}  // namespace
}  // namespace mantika::test
