/*
 * Holds NearestImage, which turns a sign, decimal digits and a power of ten into a bit pattern,
 * against strtof, strtod and strtold. Compare spells the same number as text for the library and
 * matches the two images. Random numbers come first, then fixed ones at ties and limits.
 */
#include "nearest_value.h"

#include <cstdlib>
#include <random>
#include <string>

#include "core_support.h"
#include "extended_support.h"
#include "real_bits.h"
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
    const auto kind = static_cast<RealKind>(k);
    // Powers run from -range to range - 1, past both ends of the type: single spans about 1.4e-45
    // to 3.4e38, and 50 passes both.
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
    // 16777217 is 2^24 + 1, halfway between the singles 16777216 and 16777218, and the tie goes to
    // the even 16777216. The next two, 2^53 + 1 and 2^64 + 1, are the same tie for double and
    // extended.
    Compare(kind, true, "16777217", 8);
    Compare(kind, false, "9007199254740993", 16);
    Compare(kind, false, "18446744073709551617", 20);
  }
  // No digits means zero, and the sign survives.
  EXPECT_EQ(NearestImage(Single, true, "", 0, false), Bytes("80 00 00 00"));
}

}  // namespace
}  // namespace mantika::test
