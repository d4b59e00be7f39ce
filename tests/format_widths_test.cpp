// Formats given by their widths: every pattern of every format of up to 12 bits, each policy
// and three biases, decoded against the value the format's definition gives, written here
// bit by bit; decimal texts of every length read into them against the nearest value found by
// search, in each rounding mode; the named formats against the same widths given.
#include <cstring>
#include <random>

#include "core_support.h"
#include "decimal_reading.h"
#include "fraction_support.h"
#include "nearest_value.h"
#include "real_class.h"
#include "type_names.h"

namespace mantika::test {
namespace {

constexpr const char* Policies[] = {"ieee", "fn", "fnuz", "finite"};

struct Definition {
  enum What { Number, Infinity, NaN } what = Number;
  Fraction value;  // a number's, with its sign
};

// What pattern p of eXmY-POLICY with this bias is, from the definition alone: sign, then X
// exponent bits, then Y fraction bits; a hidden 1 unless the exponent field is 0.
Definition Define(int x, int y, int policy, int bias, std::uint32_t p) {
  const std::uint32_t sign = (p >> (x + y)) & 1, e = (p >> y) & ((1u << x) - 1);
  const std::uint32_t f = p & ((1u << y) - 1);
  const std::uint32_t allE = (1u << x) - 1, allF = (1u << y) - 1;
  Definition d;
  if (policy == 0 && e == allE) d.what = f == 0 ? Definition::Infinity : Definition::NaN;
  if (policy == 1 && e == allE && f == allF) d.what = Definition::NaN;
  if (policy == 2 && sign == 1 && e == 0 && f == 0) d.what = Definition::NaN;
  const std::uint64_t significand = e == 0 ? f : (std::uint64_t{1} << y) + f;
  d.value = {sign == 1, BigUint(significand), BigUint(1),
             std::int64_t{e == 0 ? 1 : static_cast<int>(e)} - bias - y};
  return d;
}

std::string NameOf(int x, int y, int policy, std::optional<int> bias) {
  std::string name = "e" + std::to_string(x) + "m" + std::to_string(y) + "-" + Policies[policy];
  return bias ? name + "-b" + std::to_string(*bias) : name;
}

ByteImage ImageOf(std::uint32_t p) {
  ByteImage image{};
  for (int i = 0; i < 4; ++i) image[i] = static_cast<std::uint8_t>(p >> (8 * i));
  return image;
}

struct SmallFormat {
  int x, y, policy, bias;
  RealKind kind;
};

// Every width pair of up to 12 bits with each policy, at IEEE 754's bias, one above it and
// one far below (every value then large); those that hold no positive number are refused.
std::vector<SmallFormat> SmallFormats() {
  std::vector<SmallFormat> formats;
  for (int x = 1; x <= 11; ++x) {
    for (int y = 0; 1 + x + y <= 12; ++y) {
      for (int policy = 0; policy < 4; ++policy) {
        const int standard = (1 << (x - 1)) - 1;
        for (const std::optional<int> bias :
             {std::optional<int>{}, std::optional<int>{standard + 1}, std::optional<int>{-5}}) {
          const std::string name = NameOf(x, y, policy, bias);
          const KindReading reading = ReadKind(name);
          // A number other than zero: ieee needs a fraction for its NaNs; fn with one exponent
          // bit and no fraction is zero and NaN alone.
          const bool holds = !(policy == 0 && y == 0) && !(policy == 1 && x == 1 && y == 0);
          EXPECT_EQ(reading.kind.has_value(), holds) << name;
          if (!reading.kind) {
            EXPECT_EQ(reading.fault, FormatFault::OutOfLimits) << name;
            continue;
          }
          EXPECT_EQ(TypeName(*reading.kind),
                    bias && *bias == standard ? NameOf(x, y, policy, {}) : name);
          formats.push_back({x, y, policy, bias.value_or(standard), *reading.kind});
        }
      }
    }
  }
  return formats;
}

TEST(FormatWidths, EveryPatternOfEverySmallFormatIsWhatItsDefinitionSays) {
  long patterns = 0;
  for (const SmallFormat& s : SmallFormats()) {
    const RealKind kind = s.kind;
    ASSERT_EQ(ByteSize(kind), (1 + s.x + s.y + 7) / 8);
    for (std::uint32_t p = 0; p < (1u << (1 + s.x + s.y)); ++p, ++patterns) {
      const ByteImage image = ImageOf(p);
      const Definition d = Define(s.x, s.y, s.policy, s.bias, p);
      const RealFields f = DecodeFields(kind, image);
      const RealClass c = ClassOf(kind, f);
      const std::string what = TypeName(kind) + " pattern " + std::to_string(p);
      ASSERT_EQ(EncodeFields(kind, f), image) << what;
      ASSERT_TRUE(WithinPattern(kind, image)) << what;
      if (d.what == Definition::NaN) {
        // ieee's NaNs are quiet with the fraction's top bit set; the others have one NaN.
        const bool quiet = s.policy != 0 || ((p >> (s.y - 1)) & 1) != 0;
        ASSERT_EQ(c, quiet ? RealClass::QuietNaN : RealClass::SignallingNaN) << what;
      } else if (d.what == Definition::Infinity) {
        ASSERT_EQ(c, RealClass::Infinity) << what;
      } else {
        const std::optional<Magnitude> m = MagnitudeOf(kind, f);
        ASSERT_TRUE(m) << what;
        ASSERT_EQ(f.sign, d.value.negative) << what;
        ASSERT_EQ(CompareMagnitudes(Fraction{false, BigUint(m->m), BigUint(1), m->e}, d.value), 0)
            << what;
        ASSERT_EQ(c, d.value.num.IsZero()               ? RealClass::Zero
                     : ((p >> s.y) & ((1u << s.x) - 1)) ? RealClass::Normal
                                                        : RealClass::Denormal)
            << what;
      }
    }
    // A bit above the pattern is refused.
    if ((1 + s.x + s.y) % 8 != 0) {
      EXPECT_FALSE(WithinPattern(kind, ImageOf(1u << (1 + s.x + s.y)))) << TypeName(kind);
    }
  }
  EXPECT_GT(patterns, 500000);
}

// A decimal text of `digits` random digits times 10^exponent, and its exact value.
std::pair<std::string, Fraction> RandomDecimal(std::mt19937_64& random, int digits, int exponent,
                                               bool negative) {
  std::string text = negative ? "-" : "";
  for (int i = 0; i < digits; ++i)
    text += static_cast<char>('0' + (i == 0 ? 1 + random() % 9 : random() % 10));
  Fraction value{negative, BigUint::FromDecimalDigits(text.substr(negative ? 1 : 0)), BigUint(1),
                 0};
  if (exponent >= 0) {
    value.num.MulPow10(exponent);
  } else {
    value.den = BigUint(1);
    value.den.MulPow10(-exponent);
  }
  return {text + "e" + std::to_string(exponent), value};
}

TEST(FormatWidths, DecimalTextsReadToTheNearestValueInEachMode) {
  std::mt19937_64 random(20270103);
  int texts = 0;
  for (const SmallFormat& s : SmallFormats()) {
    if (1 + s.x + s.y > 9 && random() % 4 != 0) continue;
    const RealKind kind = s.kind;
    // Decimal exponents from below the smallest value to above the largest.
    const int low = static_cast<int>((1 - s.bias - s.y) * 0.30103) - 3;
    const int high = static_cast<int>(((1 << s.x) - s.bias) * 0.30103) + 2;
    for (int i = 0; i < 40; ++i) {
      const int digits = 1 + static_cast<int>(random() % 25);
      const int exponent = low + static_cast<int>(random() % (high - low + 1)) - digits + 1;
      const auto [text, value] = RandomDecimal(random, digits, exponent, random() % 2 == 0);
      for (int mode = 0; mode < RoundingModeCount; ++mode) {
        const auto m = static_cast<RoundingMode>(mode);
        const DecimalReading r = ReadDecimal(kind, text, U'.', m);
        ASSERT_EQ(r.outcome, DecimalReading::Stored) << text;
        ASSERT_EQ(r.image, InMode(kind, value, m))
            << TypeName(kind) << " " << text << " mode " << mode;
        if (m == RoundingMode::TiesToEven) {
          ASSERT_EQ(ReadDecimal(kind, text, U'.').image, r.image) << TypeName(kind) << " " << text;
        }
        ++texts;
      }
    }
  }
  EXPECT_GT(texts, 30000);
}

// The named formats are their widths; where a named type is read as the windows read (single,
// double, extended), the widths given read correctly rounded, as the C library does.
TEST(FormatWidths, NamedFormatsAreTheirWidths) {
  const struct {
    const char* widths;
    RealKind named;
  } cases[] = {
      {"e8m23-ieee", Single},      {"e11m52-ieee", Double}, {"e5m10-ieee", Half},
      {"e8m7-ieee", BFloat16},     {"e15m112-ieee", Quad},  {"e5m2-ieee", E5M2},
      {"e4m3-fn", E4M3},           {"E8M10-IEEE", TF32},    {"e4m3-fnuz-b8", E4M3Fnuz},
      {"e5m2-fnuz-b16", E5M2Fnuz}, {"e3m2-finite", E3M2},   {"e2m3-finite", E2M3},
      {"e2m1-finite", E2M1},
  };
  std::mt19937_64 random(44);
  for (const auto& c : cases) {
    const RealKind given = *ReadKind(c.widths).kind;
    EXPECT_EQ(FormatOf(given), FormatOf(c.named)) << c.widths;
    EXPECT_NE(given, c.named);
    EXPECT_FALSE(IsX87(given));
    for (int i = 0; i < 300; ++i) {
      const auto [text, value] = RandomDecimal(random, 1 + static_cast<int>(random() % 30),
                                               static_cast<int>(random() % 80) - 40, i % 2 == 1);
      const ByteImage image = ReadDecimal(given, text, U'.').image;
      if (!IsX87(c.named)) {
        EXPECT_EQ(image, ReadDecimal(c.named, text, U'.').image) << text;
      }
      if (c.named == Double) {
        const double d = std::strtod(text.c_str(), nullptr);
        ByteImage expected{};
        std::memcpy(expected.data(), &d, sizeof d);
        EXPECT_EQ(image, expected) << text;
      }
    }
  }
}

TEST(FormatWidths, FormatsOutsideTheLimitsAreRefused) {
  // Quad's widths with numbers in the top binade reach 2^16384 at IEEE 754's bias, and below
  // quad's smallest denormal at one more.
  for (const char* name :
       {"e0m3-ieee", "e16m3-ieee", "e5m113-ieee", "e5m0-ieee", "e1m0-fn", "e15m112-finite",
        "e15m112-finite-b16384", "e15m112-finite-b-1", "e15m2-ieee-b30000", "e8m23-ieee-b-17000"}) {
    const KindReading r = ReadKind(name);
    EXPECT_FALSE(r.kind) << name;
    EXPECT_EQ(r.fault, FormatFault::OutOfLimits) << name;
  }
  for (const char* name : {"e4m3-", "e4m3-ieee-", "e4m3-ieee-b", "e4m3-ieee-bx", "e4-ieee",
                           "m3-ieee", "e4m3-ieee-b7-", "e4m3-nan", "e4m3-ieee-b--3", "octuple"}) {
    const KindReading r = ReadKind(name);
    EXPECT_FALSE(r.kind) << name;
    EXPECT_EQ(r.fault, FormatFault::Unknown) << name;
  }
  // The ends of the limits.
  for (const char* name : {"e1m0-finite", "e1m0-fnuz", "e15m112-ieee", "e15m111-finite-b16384",
                           "e8m23-ieee-b16000", "e4m3-ieee-b-3"}) {
    EXPECT_TRUE(ReadKind(name).kind) << name;
  }
}

}  // namespace
}  // namespace mantika::test
