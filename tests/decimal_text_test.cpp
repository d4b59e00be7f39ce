#include "decimal_text.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <type_traits>

#include "core_support.h"
#include "decimal_reading.h"
#include "errors.h"
#include "extended_support.h"
#include "hex_codec.h"
#include "nearest_value.h"
#include "real_bits.h"

namespace mantika::test {
namespace {

using DecimalText = ::testing::Test;

// The extended bytes of a decimal text, or nothing when it is rejected.
std::optional<std::string> Read(const std::string& text, char32_t mark = U',') {
  try {
    // Only EConvertError counts as a rejection; another exception escapes and fails the test. Each
    // rejection also checks that the message quotes the text as it was given, outer blanks
    // included.
    return Hex(ExtendedImage(DecimalTextToReal(FromUtf8(text), mark)), 10);
  } catch (const EConvertError& e) {
    EXPECT_EQ(ToUtf8(e.Message()), "'" + text + "' is not a valid floating point value");
    return std::nullopt;
  }
}

// Of a long double or of the type the programs compute with.
template <typename Real>
std::string ExtendedHexOf(Real value) {
  if constexpr (std::is_same_v<Real, long double>) {
    return Hex(ExtendedImage(X(value)), 10);
  } else {
    return Hex(ExtendedImage(value), 10);
  }
}

TEST_F(DecimalText, AcceptedForm) {
  const std::optional<long double> rejected;
  // Blanks are dropped at both ends but not inside, and tabs nowhere. Digits may be missing on one
  // side of the mark or even on both, so "," is 0 while an empty text is rejected. An exponent
  // without digits counts as 0, but one with nothing before the E is rejected.
  const std::pair<const char*, std::optional<long double>> cases[] = {
      {"", rejected},     {"1.5", rejected},
      {" 12 ", 12.0L},    {"1 000", rejected},
      {"- 5", rejected},  {"1,5e3", 1500.0L},
      {"5,", 5.0L},       {",", 0.0L},
      {",5", 0.5L},       {"+7", 7.0L},
      {"-2,5", -2.5L},    {"+", rejected},
      {"-", rejected},    {"E5", rejected},
      {"\t5", rejected},  {"5\t", rejected},
      {"--5", rejected},  {"+-5", rejected},
      {"1,,5", rejected}, {"1,2,3", rejected},
      {"1E", 1.0L},       {"1E+", 1.0L},
      {"1E-", 1.0L},      {"1e2", 100.0L},
      {"1E+2", 100.0L},   {"1 E5", rejected},
      {"1E 5", rejected}, {"  1E5  ", 1e5L},
      {"1E5x", rejected}, {"1E--5", rejected},
      {"1EE5", rejected}, {"0x10", rejected},
      {"١", rejected},    {"1\u00A0000", rejected},
      {"000,000", 0.0L},  {"1E-0000000002", 0.01L},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    const auto got = Read(text);
    // Stops here on a mismatch, since the code below dereferences got whenever a value is
    // expected.
    ASSERT_EQ(got.has_value(), value.has_value());
    if (value) {
      EXPECT_EQ(*got, ExtendedHexOf(*value));
    }
  }
}

TEST_F(DecimalText, TheMarkIsAParameter) {
  EXPECT_EQ(Read("1.5", U'.'), ExtendedHexOf(1.5L));
  EXPECT_EQ(Read("1,5", U'.'), std::nullopt);
  // The mark may be a character that takes more than one byte in UTF-8.
  EXPECT_EQ(Read("1ю5", U'ю'), ExtendedHexOf(1.5L));
}

TEST_F(DecimalText, ExponentRulesAndTheExtendedRange) {
  // A null stands for a rejected text. The smallest denormal is about 3,65E-4951: 1E-4950 is 2,74
  // of these and rounds to 3, while 1E-4951 is less than half of one and becomes zero. 1E-4999
  // passes the exponent rule because 499 is still below 500 when its last 9 is read.
  const std::pair<const char*, const char*> cases[] = {
      {"1E4932", "7F FE D7 2C B2 A9 5C 7E F6 CD"},  {"1E-4950", "00 00 00 00 00 00 00 00 00 03"},
      {"1E-4951", "00 00 00 00 00 00 00 00 00 00"}, {"1E-4999", "00 00 00 00 00 00 00 00 00 00"},
      {"1E-30", "3F 9B A2 42 5F F7 5E 14 FC 31"},   {"-0", "80 00 00 00 00 00 00 00 00 00"},
      {"-,", "80 00 00 00 00 00 00 00 00 00"},      {"-1E-5000000000", nullptr},
  };
  for (const auto& [text, bytes] : cases) {
    SCOPED_TRACE(text);
    const auto got = Read(text);
    if (bytes) {
      EXPECT_EQ(got, std::optional<std::string>(bytes));
    } else {
      EXPECT_EQ(got, std::nullopt);
    }
  }
  // The limit is on the exponent's value and not on its number of digits, so leading zeros cost
  // nothing.
  EXPECT_EQ(Read("1E0500"), Read("1E500"));
  // The exponent is read only while below 500, so a fourth digit after 500 is never read.
  for (const char* text : {"1E5000", "1E-5000", "1E50000", "1E4999", "1E4933", "-1E4933"}) {
    EXPECT_EQ(Read(text), std::nullopt) << text;
  }
}

TEST_F(DecimalText, HugeTextsAreReadOrRejectedWhole) {
  const std::string zeros(1 << 20, '0');
  EXPECT_EQ(Read(zeros + "1"), ExtendedHexOf(1.0L));
  EXPECT_EQ(Read("," + zeros + "1"), ExtendedHexOf(0.0L));              // scaled below 10^-5120
  EXPECT_EQ(Read(std::string(1 << 20, '9')), std::nullopt);             // overflows
  EXPECT_EQ(Read(std::string(1 << 20, '9') + "E-4999"), std::nullopt);  // overflowed on the way
  EXPECT_EQ(Read(zeros + "ж"), std::nullopt);
  EXPECT_EQ(Read("1E" + zeros + "7"), ExtendedHexOf(1e7L));
}

TEST_F(DecimalText, PowersOfTenAreTheNearestExtendedValues) {
  std::vector<int> ks;
  for (int k = 0; k < 32; ++k) ks.push_back(k);
  for (int k = 32; k <= 480; k += 32) ks.push_back(k);
  for (int k = 512; k <= 4608; k += 512) ks.push_back(k);
  for (int k : ks) {
    const std::string text = "1e" + std::to_string(k);
    EXPECT_EQ(ExtendedHexOf(ExtendedPowerOfTen(k)),
              ExtendedHexOf(std::strtold(text.c_str(), nullptr)))
        << k;
    // The generated table against the core's own correctly rounded reading.
    EXPECT_EQ(ImageToHexAscii(Extended, ExtendedImage(ExtendedPowerOfTen(k))),
              ImageToHexAscii(Extended, NearestImage(Extended, false, "1", k + 1, false)))
        << k;
  }
}

// What RealToDecimalText makes of a 10-byte pattern; "EInvalidOp" when it refuses.
std::string Write(const ByteImage& image, char32_t mark = U',') {
  try {
    return ToUtf8(RealToDecimalText(image, mark));
  } catch (const EInvalidOp&) {
    return "EInvalidOp";
  }
}

TEST_F(DecimalText, WritingValues) {
  // The value is rounded to 18 digits and then to 15, which can differ from rounding once.
  // 1234567890123454995 is a tie at 18 digits and goes to the even 123456789012345500; its last
  // three digits, 500, then round up to ...346, where a single rounding would give ...345. Plain
  // notation runs from 0,0001 to below 1E15.
  const std::pair<long double, const char*> cases[] = {
      {-1.0L / 3, "-0,333333333333333"},
      {2.0L / 3, "0,666666666666667"},
      {1.0L / 1024, "0,0009765625"},
      {1e14L, "100000000000000"},
      {1e15L, "1E15"},
      {1e16L, "1E16"},
      {99999999999999999.0L, "1E17"},
      {123.0L, "123"},
      {0.5L, "0,5"},
      {-2.5L, "-2,5"},
      {1e-4L, "0,0001"},
      {5e-5L, "5E-5"},
      {1.5e-5L, "1,5E-5"},
      {1234567890123454995.0L, "1,23456789012346E18"},  // the 18 digits are rounded, not cut
      {0.0L, "0"},
      {-0.0L, "0"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(Write(ExtendedImage(X(value))), text) << static_cast<double>(value);
  }
  EXPECT_EQ(Write(ExtendedImage(X(0.1L)), U'.'), "0.1");
  EXPECT_EQ(Write(ExtendedImage(X(1.5e-7L)), U'.'), "1.5E-7");
}

TEST_F(DecimalText, WritingPatterns) {
  // The exponent field is looked at first: 0 writes 0 whatever the other bits, and all ones writes
  // INF or NAN. In between, the top bit of the third byte must be set, or the pattern is refused.
  const std::pair<const char*, const char*> cases[] = {
      {"00 00 00 00 00 00 00 00 00 01", "0"},  // the smallest denormal
      {"00 00 80 00 00 00 00 00 00 00", "0"},  // a pseudo-denormal
      {"80 00 00 00 00 00 00 00 00 05", "0"},
      {"00 01 80 00 00 00 00 00 00 00", "3,36210314311209E-4932"},
      {"7F FE FF FF FF FF FF FF FF FF", "1,18973149535723E4932"},
      {"FF FE FF FF FF FF FF FF FF FF", "-1,18973149535723E4932"},
      {"7F FF 80 00 00 00 00 00 00 00", "INF"},
      {"FF FF 80 00 00 00 00 00 00 00", "INF"},
      {"7F FF 80 00 00 00 00 00 00 01", "NAN"},
      {"7F FF 00 00 00 00 00 00 00 01", "NAN"},
      {"7F FF 00 00 00 00 00 00 00 00", "NAN"},  // a pseudo-infinity
      {"FF FF C0 00 00 00 00 00 00 00", "NAN"},
      {"3F FF 00 00 00 00 00 00 00 00", "EInvalidOp"},  // unnormals
      {"40 00 7F FF FF FF FF FF FF FF", "EInvalidOp"},
      {"7F FE 00 00 00 00 00 00 00 00", "EInvalidOp"},
      {"00 01 00 00 00 00 00 00 00 01", "EInvalidOp"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(Write(Bytes(bytes)), text) << bytes;
}

// One reading for every type: the windows' with their overflow for the x87's three,
// correctly rounded for the rest; a window's text and a UTF-8 text read alike.
TEST_F(DecimalText, OneReadingIntoEveryType) {
  struct Case {
    RealKind kind;
    const char* text;
    DecimalReading::Outcome outcome;
    const char* bytes;
  };
  // 65520 lies halfway between the largest half, 65504, and 65536, and the tie goes to infinity.
  // 1E5000 is no number for a double, whose reading stops at the exponent rule, but a quad stores
  // it as infinity.
  const Case cases[] = {
      {Single, "0,1", DecimalReading::Stored, "3D CC CC CD"},
      {Single, "1E39", DecimalReading::Overflow, ""},
      {Double, "1E5000", DecimalReading::NotANumber, ""},    // the exponent rule
      {Extended, "1E4933", DecimalReading::NotANumber, ""},  // beyond the extended range
      {Extended, "x", DecimalReading::NotANumber, ""},
      {Half, "65520", DecimalReading::Stored, "7C 00"},
      {Quad, "1E5000", DecimalReading::Stored, "7F FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
      {E4M3, "-1E99999999999999999999", DecimalReading::Stored, "FF"},
      {BFloat16, "0,1 e", DecimalReading::NotANumber, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DecimalReading r = ReadDecimal(c.kind, std::string_view(c.text), U',');
    EXPECT_EQ(r.outcome, c.outcome);
    if (c.outcome == DecimalReading::Stored) {
      EXPECT_EQ(ImageToHexAscii(c.kind, r.image), c.bytes);
    }
    // An overflow still carries the value read, because the text was a number and only the
    // narrowing failed.
    EXPECT_EQ(r.read.has_value(), IsX87(c.kind) && c.outcome != DecimalReading::NotANumber);
    if (!IsX87(c.kind)) continue;
    const DecimalReading window = ReadDecimal(c.kind, FromUtf8(c.text), U',');
    EXPECT_EQ(window.outcome, r.outcome);
    EXPECT_EQ(window.image, r.image);
  }
}

// The reading sums the digits of a text one by one, each step rounded in extended: the
// integer it sums its first digits in must change nothing. Held against that plain loop, over
// texts of 1 to 40 digits (the integer's end at the 18th and 19th among them), the mark
// anywhere, then scaled the same way.
TEST_F(DecimalText, TheDigitsAreSummedAsEachStepRoundsThem) {
  std::mt19937_64 random(31);
  const ExtendedReal ten = ExtendedFromInt(10);
  for (int i = 0; i < 200000; ++i) {
    const std::size_t length = 1 + random() % 40;
    std::string digits;
    for (std::size_t d = 0; d < length; ++d) digits += static_cast<char>('0' + random() % 10);
    // The largest sums first: a 19th digit fits the integer only below 2^63.
    if (i % 4 == 0 && length >= 19) digits.replace(0, 3, i % 8 == 0 ? "922" : "999");
    const std::size_t point = random() % (length + 1);
    ExtendedReal sum{};
    for (const char c : digits) sum = sum * ten + ExtendedFromInt(c - '0');
    const ExtendedReal expected =
        ScaleByPowerOfTen(sum, -static_cast<int>(length - point), nullptr);
    const std::string text = digits.substr(0, point) + "," + digits.substr(point);
    const std::optional<ExtendedReal> read = ReadDecimalText(text, U',');
    ASSERT_TRUE(read) << text;
    ASSERT_EQ(ExtendedHexOf(*read), ExtendedHexOf(expected)) << text;
  }
}

TEST_F(DecimalText, ValuesJustBelowATieAtTheFifteenthDigitAreRoundedUp) {
  // 0,10814458801599149961... has the 18 digits 108144588015991500.
  ByteImage image{};
  // Bytes puts the least significant byte first, so copying the first eight bytes gives the double
  // on a little-endian machine.
  const double value = [] {
    ByteImage d = Bytes("3F BB AF 5D 1C C4 A0 B2");
    double v;
    std::memcpy(&v, d.data(), sizeof v);
    return v;
  }();
  image = ExtendedImage(ToExtended(value));
  // Rounding straight to 15 digits would end in 991, as the rest, 49961..., is below half. Going
  // through 18 digits makes that rest exactly 500, which rounds up.
  EXPECT_EQ(Write(image), "0,108144588015992");
}

TEST_F(DecimalText, EveryTextReadsBackToItsDigits) {
  // A sweep over many magnitudes: the text written for a value read from "d,ddd…Ek" with
  // 15 digits gives back those digits, and the written text is at most 23 characters.
  std::uint64_t seed = 12345;
  for (int i = 0; i < 2000; ++i) {
    // Unsigned arithmetic wraps, and the fixed seed gives the same texts on each run.
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const std::uint64_t digits = 100000000000000ULL + (seed >> 20) % 900000000000000ULL;
    const int exponent = static_cast<int>((seed >> 8) % 9800) - 4900;
    std::string typed = std::to_string(digits);
    typed.insert(1, ",");
    typed += "E" + std::to_string(exponent);
    const auto read = Read(typed);
    if (!read) continue;  // beyond the extended range
    const std::string written = Write(Bytes(*read));
    // The longest form has a sign, 15 digits, a mark and an exponent such as E-4900: 1 + 15 + 1 +
    // 6 = 23.
    EXPECT_LE(written.size(), 23u);
    if (exponent < -4931) continue;  // denormals carry fewer than 15 digits
    // Trailing zeros are not written, nor is a mark left without digits: "1,50000000000000E20"
    // becomes "1,5E20" and "1,00000000000000E20" becomes "1E20".
    std::string expected = typed;
    while (expected[expected.find('E') - 1] == '0') expected.erase(expected.find('E') - 1, 1);
    if (expected[expected.find('E') - 1] == ',') expected.erase(expected.find('E') - 1, 1);
    // Exponents from -4 to 14 are written without an E, so the typed form can't be compared there.
    if (exponent > 14 || exponent < -4) {
      EXPECT_EQ(written, expected) << typed;
    }
  }
}

}  // namespace
}  // namespace mantika::test
