#include "nearest_value.h"

#include <cfenv>
#include <cstdlib>
#include <random>
#include <string>

#include "core_support.h"
#include "exact_decimal.h"
#include "extended_support.h"
#include "fraction_support.h"
#include "real_bits.h"
#include "typed_number.h"
#include "widening.h"

namespace mantika::test {
namespace {

// What the C library's correctly rounded reading gives for the same number.
ByteImage Library(RealKind kind, const std::string& text) {
  if (kind == Single) return NarrowToImage(Single, ToExtended(std::strtof(text.c_str(), nullptr)));
  if (kind == Double) return NarrowToImage(Double, ToExtended(std::strtod(text.c_str(), nullptr)));
  return ExtendedImage(X(std::strtold(text.c_str(), nullptr)));
}

void Compare(RealKind kind, bool negative, const std::string& digits, long k) {
  const std::string text =
      std::string(negative ? "-" : "") + "0." + digits + "e" + std::to_string(k);
  ASSERT_EQ(Hex(NearestImage(kind, negative, digits, k, false), ByteSize(kind)),
            Hex(Library(kind, text), ByteSize(kind)))
      << TypeName(kind) << " " << text;
}

TEST(NearestValue, AgreesWithTheLibrary) {
  std::mt19937_64 random(9);
  for (int k = 0; k < X87KindCount; ++k) {
    const auto kind = KindAt(k);
    const int range = kind == Single ? 50 : kind == Double ? 330 : 4960;
    for (int i = 0; i < 4000; ++i) {
      std::string digits(1, static_cast<char>('1' + random() % 9));
      for (int n = static_cast<int>(random() % 30); n > 0; --n)
        digits += static_cast<char>('0' + random() % 10);
      const long exponent = static_cast<long>(random() % (2 * range)) - range;
      Compare(kind, random() & 1, digits, exponent);
    }
    // Ties and the edges: halves of denormals, the largest value and just past it.
    Compare(kind, false, "5", kind == Single ? -45 : kind == Double ? -323 : -4950);
    Compare(kind, false, "34028235677973366", 39);
    Compare(kind, false, "1797693134862315807", 309);
    Compare(kind, false, "118973149535723176505", 4933);
    Compare(kind, true, "16777217", 8);
    Compare(kind, false, "9007199254740993", 16);
    Compare(kind, false, "18446744073709551617", 20);
  }
  EXPECT_EQ(NearestImage(Single, true, "", 0, false), Bytes("80 00 00 00"));
}

constexpr RoundingMode Modes[] = {RoundingMode::TiesToEven, RoundingMode::TiesToAway,
                                  RoundingMode::TowardZero, RoundingMode::TowardPositive,
                                  RoundingMode::TowardNegative};

// Random digits of one to `length` significant digits, the first not zero.
std::string RandomDigits(std::mt19937_64& random, int length) {
  std::string digits(1, static_cast<char>('1' + random() % 9));
  for (int n = static_cast<int>(random() % static_cast<unsigned>(length)); n > 0; --n)
    digits += static_cast<char>('0' + random() % 10);
  return digits;
}

// In every mode, every format reads a decimal as the neighbour the mode names of the two
// found by searching the format's values with exact fractions: random texts over the whole
// range and past both ends, and the exact midpoints between neighbours, where only the ties
// rule decides.
TEST(NearestValue, EveryModeGivesTheNeighbourItNames) {
  std::mt19937_64 random(21);
  for (int k = 0; k < RealKindCount; ++k) {
    const auto kind = KindAt(k);
    const int range = static_cast<int>(
        (static_cast<std::int64_t>(AllOnesExponent(kind)) - Bias(kind) + FractionBits(kind)) *
            30103 / 100000 +
        3);
    for (int i = 0; i < 300; ++i) {
      const bool negative = random() & 1;
      std::string digits;
      long exponent = 0;
      if (i % 3 == 0) {
        // The midpoint of a random value and the next one up, written exactly.
        const U128 key = random() % LargestKey(kind);
        Fraction middle =
            Plus(ValueOf(kind, ImageOfKey(kind, key)), ValueOf(kind, ImageOfKey(kind, key + 1)));
        --middle.e;
        const TypedNumber t = NumberOfText(ExactDecimal(middle.num, middle.e));
        digits = t.digits;
        exponent = static_cast<long>(t.k);
      } else {
        digits = RandomDigits(random, 40);
        exponent = static_cast<long>(random() % static_cast<unsigned>(2 * range + 20)) - range - 10;
      }
      const std::string text =
          std::string(negative ? "-" : "") + "0." + digits + "e" + std::to_string(exponent);
      const Fraction x = FractionOfDecimal(text);
      for (const RoundingMode mode : Modes) {
        ASSERT_EQ(Hex(NearestImage(kind, negative, digits, exponent, false, mode), ByteSize(kind)),
                  Hex(InMode(kind, x, mode), ByteSize(kind)))
            << TypeName(kind) << " " << text << " mode " << static_cast<int>(mode);
      }
    }
    // Far past both ends, where only the direction counts.
    for (const long exponent : {5001L, -5001L}) {
      for (const bool negative : {false, true}) {
        const Fraction x =
            FractionOfDecimal((negative ? "-0.1e" : "0.1e") + std::to_string(exponent));
        for (const RoundingMode mode : Modes) {
          EXPECT_EQ(Hex(NearestImage(kind, negative, "1", exponent, false, mode), ByteSize(kind)),
                    Hex(InMode(kind, x, mode), ByteSize(kind)))
              << TypeName(kind) << " 1e" << exponent - 1 << " mode " << static_cast<int>(mode);
        }
      }
    }
  }
}

#if !defined(_WIN32)
// The C library reads in its current rounding direction: for the windows' three types in
// each of the directed modes, the same bytes. (MinGW's reads to nearest in every direction;
// there the fractions above hold the modes.)
TEST(NearestValue, EveryDirectedModeAgreesWithTheLibrary) {
  std::mt19937_64 random(23);
  const std::pair<RoundingMode, int> modes[] = {{RoundingMode::TowardZero, FE_TOWARDZERO},
                                                {RoundingMode::TowardPositive, FE_UPWARD},
                                                {RoundingMode::TowardNegative, FE_DOWNWARD}};
  for (int k = 0; k < X87KindCount; ++k) {
    const auto kind = KindAt(k);
    const int range = kind == Single ? 50 : kind == Double ? 330 : 4960;
    for (int i = 0; i < 3000; ++i) {
      const bool negative = random() & 1;
      const std::string digits = RandomDigits(random, 30);
      const long exponent = static_cast<long>(random() % (2 * range)) - range;
      const std::string text =
          std::string(negative ? "-" : "") + "0." + digits + "e" + std::to_string(exponent);
      for (const auto& [mode, direction] : modes) {
        std::fesetround(direction);
        const ByteImage library = Library(kind, text);
        std::fesetround(FE_TONEAREST);
        ASSERT_EQ(Hex(NearestImage(kind, negative, digits, exponent, false, mode), ByteSize(kind)),
                  Hex(library, ByteSize(kind)))
            << TypeName(kind) << " " << text << " mode " << static_cast<int>(mode);
      }
    }
  }
}
#endif

}  // namespace
}  // namespace mantika::test
