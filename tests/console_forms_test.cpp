#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "console_io.h"
#include "extended_support.h"

namespace {

long double FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
  unsigned char bytes[16] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  long double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

TEST(WriteReal, ExponentForm) {
  const std::pair<long double, const char*> cases[] = {
      {0.0L, " 0.00000000000000E+0000"},
      {-0.0L, "-0.00000000000000E+0000"},
      {1.0L, " 1.00000000000000E+0000"},
      {-1.5L, "-1.50000000000000E+0000"},
      {100.0L, " 1.00000000000000E+0002"},
      {0.1L, " 1.00000000000000E-0001"},
      {2.0L / 3, " 6.66666666666667E-0001"},
      {0.12345678901234567L, " 1.23456789012345E-0001"},  // in [10, 16): the 16th digit dropped
      {std::numeric_limits<long double>::max(), " 1.18973149535723E+4932"},
      {std::numeric_limits<long double>::denorm_min(), " 3.64519953188247E-4951"},
      {std::numeric_limits<long double>::min(), " 3.36210314311209E-4932"},
      {9.999999999999999e22L, " 1.00000000000000E+0023"},
      {static_cast<float>(1e-45), " 1.40129846432482E-0045"},
      {-12345.678L, "-1.23456780000000E+0004"},
      {std::numeric_limits<long double>::infinity(), "                   +Inf"},
      {-std::numeric_limits<long double>::infinity(), "                   -Inf"},
      {std::numeric_limits<long double>::quiet_NaN(), "                    Nan"},
      {-std::numeric_limits<long double>::quiet_NaN(), "                    Nan"},
      {FromBits(0x7FFF, 0x0000000000000001), "                    Nan"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(console::RealText(mantika::test::X(value)), text);
    EXPECT_EQ(console::RealText(mantika::test::X(value)).size(), 23u);
  }
}

TEST(WriteInteger, IntegerForm) {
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
