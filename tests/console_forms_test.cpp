/*
 * Pins the exact text that RealText, IntegerText and BooleanText give, by running tables of values
 * and expected strings through them. Reals at the edges of the extended range are built from raw
 * bits by FromBits; the others come from literals or conversions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "console_io.h"
#include "extended_support.h"
#include "real_bits.h"

namespace {

using mantika::ExtendedReal;
using mantika::test::X;

// The extended value of its sign and exponent word and its significand.
ExtendedReal FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
  mantika::ByteImage image{};
  // The significand fills bytes 0 to 7 and the sign and exponent word bytes 8 and 9, both in host
  // byte order, so the layout relies on a little-endian machine.
  std::memcpy(image.data(), &significand, 8);
  std::memcpy(image.data() + 8, &signAndExponent, 2);
  return mantika::ExtendedFromImage(image);
}

TEST(WriteReal, ExponentForm) {
  // Last digits don't follow one plain rounding rule: 2/3 ends in 67, yet 0.12345678901234567
  // stays at ...345. A NaN shows no sign, so 0x7FFF and 0xFFFF give the same text.
  const std::pair<ExtendedReal, const char*> cases[] = {
      {X(0.0L), " 0.00000000000000E+0000"},
      {X(-0.0L), "-0.00000000000000E+0000"},
      {X(1.0L), " 1.00000000000000E+0000"},
      {X(-1.5L), "-1.50000000000000E+0000"},
      {X(100.0L), " 1.00000000000000E+0002"},
      {X(0.1L), " 1.00000000000000E-0001"},
      {X(2.0L) / X(3.0L), " 6.66666666666667E-0001"},
      {X(0.12345678901234567L), " 1.23456789012345E-0001"},               // the 16th digit dropped
      {FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF), " 1.18973149535723E+4932"},  // the largest
      {FromBits(0, 1), " 3.64519953188247E-4951"},                        // the smallest
      {FromBits(1, 0x8000000000000000), " 3.36210314311209E-4932"},       // smallest normal
      {X(9.999999999999999e22L), " 1.00000000000000E+0023"},
      {mantika::ToExtended(static_cast<float>(1e-45)), " 1.40129846432482E-0045"},
      {X(-12345.678L), "-1.23456780000000E+0004"},
      {FromBits(0x7FFF, 0x8000000000000000), "                   +Inf"},
      {FromBits(0xFFFF, 0x8000000000000000), "                   -Inf"},
      {FromBits(0x7FFF, 0xC000000000000000), "                    Nan"},
      {FromBits(0xFFFF, 0xC000000000000000), "                    Nan"},
      {FromBits(0x7FFF, 0x0000000000000001), "                    Nan"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(console::RealText(value), text);
    // Sign or space, digit, point, 14 decimals, E, exponent sign and four digits make 23;
    // infinities and NaNs are padded on the left to match.
    EXPECT_EQ(console::RealText(value).size(), 23u);
  }
}

TEST(WriteInteger, IntegerForm) {
  // The width is a minimum that counts the minus sign: -5 in 4 gets two spaces, while 12345 in 4
  // keeps all five digits. The lowest value is written as a subtraction because 2147483648 doesn't
  // fit a 32-bit int.
  const std::tuple<std::int32_t, int, const char*> cases[] = {
      {-2147483647 - 1, 0, "-2147483648"},
      {7, 4, "   7"},
      {12345, 4, "12345"},
      {-5, 4, "  -5"},
      {0, 0, "0"},
      {2147483647, 0, "2147483647"},
      {255, 4, " 255"},
  };
  for (const auto& [value, width, text] : cases) {
    EXPECT_EQ(console::IntegerText(value, width), text);
  }
  EXPECT_EQ(console::BooleanText(true), "TRUE");
  EXPECT_EQ(console::BooleanText(false), "FALSE");
}

}  // namespace
