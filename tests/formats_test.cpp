// The formats beyond the x87's: their well-known values, and every pattern of the 8- and
// 16-bit ones held against values computed here from the bits with the hardware, which
// holds each of them exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "class_words.h"
#include "core_support.h"
#include "decimal_text.h"
#include "hex_codec.h"
#include "landmark_values.h"
#include "landmark_words.h"
#include "nearest_value.h"
#include "real_fields.h"
#include "typed_number.h"
#include "value_report.h"

namespace mantika::test {
namespace {

// A decimal text ("." as the mark) read correctly rounded into the kind.
ByteImage ReadCorrectly(RealKind kind, const std::string& text) {
  const std::optional<ParsedDecimal> parts = ParseDecimalText(text, U'.');
  EXPECT_TRUE(parts) << text;
  if (!parts) return {};
  const TypedNumber t = TypedNumberOf(text, *parts);
  return NearestImage(kind, t.negative, t.digits, t.k, t.more);
}

bool SameBytes(RealKind kind, const ByteImage& a, const ByteImage& b) {
  return std::memcmp(a.data(), b.data(), ByteSize(kind)) == 0;
}

TEST(Formats, NamesAndWidthsComeFromTheTable) {
  struct Case {
    const char* name;
    int bytes, exponentBits, fractionBits, bias;
  };
  const Case cases[] = {
      {"half", 2, 5, 10, 15}, {"bfloat16", 2, 8, 7, 127}, {"quad", 16, 15, 112, 16383},
      {"e5m2", 1, 5, 2, 15},  {"e4m3", 1, 4, 3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RealKind kind = KindNamed(c.name);
    EXPECT_FALSE(IsX87(kind));
    EXPECT_EQ(ByteSize(kind), c.bytes);
    EXPECT_EQ(ExponentBits(kind), c.exponentBits);
    EXPECT_EQ(FractionBits(kind), c.fractionBits);
    EXPECT_EQ(Bias(kind), c.bias);
  }
}

// Typed text, the bytes it is read to, their exact value and class.
// Every landmark of every format has its name in both languages, and no two share one.
TEST(Formats, EveryLandmarkIsNamedInBothLanguages) {
  for (int k = 0; k < RealKindCount; ++k) {
    const auto kind = KindAt(k);
    std::vector<std::string> names;
    for (const LandmarkValue& v : LandmarkValues(kind)) {
      bool named = false;
      for (std::size_t i = 0; i < LandmarkWordCount(); ++i) {
        named = named || std::string_view(LandmarkWordCode(i)) == v.code;
      }
      EXPECT_TRUE(named) << TypeName(kind) << " " << v.code;
      names.push_back(LandmarkWords(v.code, Language::Russian));
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << TypeName(kind);
  }
}

TEST(Formats, WellKnownValues) {
  struct Case {
    const char* type;
    const char* text;
    const char* bytes;
    const char* exact;
    const char* valueClass;
  };
  const Case cases[] = {
      {"half", "65504", "7B FF", "65504", "normal"},
      {"half", "65519.99", "7B FF", "65504", "normal"},
      {"half", "65520", "7C 00", "inf", "infinity"},  // the tie goes to even: infinity
      {"half", "0.00006103515625", "04 00", "0.00006103515625", "normal"},
      {"half", "6e-8", "00 01", "0.000000059604644775390625", "denormal"},
      {"half", "1", "3C 00", "1", "normal"},
      {"half", "0.1", "2E 66", "0.0999755859375", "normal"},
      {"half", "-2e-8", "80 00", "-0", "zero"},
      {"bfloat16", "3.3895313892515355e38", "7F 7F", "338953138925153547590470800371487866880",
       "normal"},
      {"bfloat16", "1", "3F 80", "1", "normal"},
      {"bfloat16", "0.1", "3D CD", "0.10009765625", "normal"},
      {"bfloat16", "1.1754943508222875e-38", "00 80",
       "0."
       "0000000000000000000000000000000000000117549435082228750796873653722224567781866555677208752"
       "15087517062784172594547271728515625",
       "normal"},
      {"bfloat16", "-1e39", "FF 80", "-inf", "infinity"},
      {"bfloat16", "9.2e-41", "00 01",
       "0.0000000000000000000000000000000000000000918354961579912115600575419704879435795832466228"
       "193376178712270530013483949005603790283203125",
       "denormal"},
      {"quad", "1", "3F FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00", "1", "normal"},
      {"quad", "0.1", "3F FB 99 99 99 99 99 99 99 99 99 99 99 99 99 9A",
       "0.1000000000000000000000000000000000048148248609680896326399448564623182963452541205384"
       "704880998469889163970947265625",
       "normal"},
      {"quad", "2", "40 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", "2", "normal"},
      {"quad", "1e4933", "7F FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00", "inf", "infinity"},
      {"e5m2", "57344", "7B", "57344", "normal"},
      {"e5m2", "61440", "7C", "inf", "infinity"},  // the tie goes to even: infinity
      {"e5m2", "1", "3C", "1", "normal"},
      {"e5m2", "0.1", "2E", "0.09375", "normal"},
      {"e5m2", "0.0000152587890625", "01", "0.0000152587890625", "denormal"},
      {"e5m2", "0.00006103515625", "04", "0.00006103515625", "normal"},
      {"e4m3", "448", "7E", "448", "normal"},
      {"e4m3", "464", "7E", "448", "normal"},  // the tie goes to even: 1.110
      {"e4m3", "465", "7F", "nan", "quiet_nan"},
      {"e4m3", "-1e9", "FF", "nan", "quiet_nan"},
      {"e4m3", "256", "78", "256", "normal"},  // the exponent field of all ones holds numbers
      {"e4m3", "1", "38", "1", "normal"},
      {"e4m3", "0.1", "1D", "0.1015625", "normal"},
      {"e4m3", "0.015625", "08", "0.015625", "normal"},
      {"e4m3", "0.001953125", "01", "0.001953125", "denormal"},
      {"e4m3", "0.0009765625", "00", "0", "zero"},  // half the smallest: the tie goes to 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.text);
    const RealKind kind = KindNamed(c.type);
    const TypedInspection t = InspectTyped(kind, c.text, U'.');
    ASSERT_TRUE(t.inspection);
    const Inspection& in = *t.inspection;
    EXPECT_EQ(ImageToHexAscii(kind, in.image), c.bytes);
    EXPECT_EQ(in.exact, c.exact);
    EXPECT_STREQ(ClassCode(in.valueClass), c.valueClass);
    // Nothing of the windows: no window shows these types.
    EXPECT_FALSE(in.windowText || in.windowClass);
    ASSERT_TRUE(in.typed);
    EXPECT_FALSE(in.typed->nearestUlps);
    EXPECT_EQ(ImageToHexAscii(kind, in.typed->nearest), c.bytes);
  }
}

TEST(Formats, TheEndsOfTheRange) {
  // Above the largest finite value: infinity where the type has one, nothing in e4m3.
  const Inspection half = InspectImage(Half, Bytes("7B FF"), U'.');
  ASSERT_TRUE(half.next);
  EXPECT_EQ(half.next->exact, "inf");
  const Inspection e4m3 = InspectImage(E4M3, Bytes("7E"), U'.');
  EXPECT_FALSE(e4m3.next);
  ASSERT_TRUE(e4m3.previous);
  EXPECT_EQ(e4m3.previous->exact, "416");
  EXPECT_EQ(e4m3.ulp, "32");
  // The NaN patterns: quiet or signalling by the top fraction bit; e4m3's one pattern,
  // without payload.
  const struct {
    RealKind kind;
    const char* bytes;
    RealClass valueClass;
  } nans[] = {
      {Half, "7E 00", RealClass::QuietNaN},
      {Half, "FC 01", RealClass::SignallingNaN},
      {BFloat16, "7F C0", RealClass::QuietNaN},
      {BFloat16, "7F 81", RealClass::SignallingNaN},
      {Quad, "7F FF 80 00 00 00 00 00 00 00 00 00 00 00 00 00", RealClass::QuietNaN},
      {Quad, "FF FF 00 00 00 00 00 00 00 00 00 00 00 00 00 01", RealClass::SignallingNaN},
      {E5M2, "7E", RealClass::QuietNaN},
      {E5M2, "7D", RealClass::SignallingNaN},
      {E4M3, "FF", RealClass::QuietNaN},
  };
  for (const auto& n : nans) {
    const Inspection in = InspectImage(n.kind, Bytes(n.bytes), U'.');
    EXPECT_EQ(in.valueClass, n.valueClass) << n.bytes;
    EXPECT_EQ(in.exact, "nan") << n.bytes;
    EXPECT_EQ(in.nanPayload.has_value(), n.kind != E4M3) << n.bytes;
  }
  // Quad's smallest normal value: 2^-16382, one step above the largest denormal.
  const Inspection smallest =
      InspectImage(Quad, Bytes("00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00"), U'.');
  EXPECT_EQ(smallest.valueClass, RealClass::Normal);
  ASSERT_TRUE(smallest.previous && smallest.shortest);
  EXPECT_EQ(ImageToHexAscii(Quad, smallest.previous->image),
            "00 00 FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
  EXPECT_EQ(ToUtf8(*smallest.shortest), "3.3621031431120935062626778173217526E-4932");
  // Quad: the smallest denormal, and the largest value.
  const Inspection tiny =
      InspectImage(Quad, Bytes("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01"), U'.');
  ASSERT_TRUE(tiny.shortest);
  EXPECT_EQ(ToUtf8(*tiny.shortest), "6E-4966");
  const Inspection largest =
      InspectImage(Quad, Bytes("7F FE FF FF FF FF FF FF FF FF FF FF FF FF FF FF"), U'.');
  ASSERT_TRUE(largest.shortest);
  EXPECT_EQ(ToUtf8(*largest.shortest), "1.189731495357231765085759326628007E4932");
  EXPECT_EQ(largest.exact->size(), 4933u);
}

// The value of a pattern of one of the small formats, from its bits: the class the format
// gives it and, for a number, its value.
struct Reference {
  RealClass valueClass;
  long double value = 0;
};

Reference ReferenceOf(RealKind kind, unsigned pattern) {
  const int fractionBits = FractionBits(kind), exponentBits = ExponentBits(kind);
  const unsigned fraction = pattern & ((1u << fractionBits) - 1);
  const unsigned field = (pattern >> fractionBits) & ((1u << exponentBits) - 1);
  const bool negative = (pattern >> (fractionBits + exponentBits)) & 1;
  const unsigned allOnes = (1u << exponentBits) - 1;
  const bool nanOnly = kind == E4M3;
  if (field == allOnes && !nanOnly) {
    if (fraction == 0) return {RealClass::Infinity, negative ? -INFINITY : INFINITY};
    return {fraction >> (fractionBits - 1) ? RealClass::QuietNaN : RealClass::SignallingNaN};
  }
  if (field == allOnes && fraction == (1u << fractionBits) - 1) return {RealClass::QuietNaN};
  const int bias = (1 << (exponentBits - 1)) - 1;
  const long double magnitude =
      field == 0 ? std::ldexp(static_cast<long double>(fraction), 1 - bias - fractionBits)
                 : std::ldexp(static_cast<long double>(fraction + (1u << fractionBits)),
                              static_cast<int>(field) - bias - fractionBits);
  const RealClass c = field != 0      ? RealClass::Normal
                      : fraction != 0 ? RealClass::Denormal
                                      : RealClass::Zero;
  return {c, negative ? -magnitude : magnitude};
}

long double ValueOf(const std::string& exact) {
  if (exact == "inf") return INFINITY;
  if (exact == "-inf") return -INFINITY;
  return std::strtold(exact.c_str(), nullptr);  // correctly rounded, so exact for these values
}

// Every pattern: the class, the exact value, the neighbours either side, the unit in the last
// place as the step away from zero, and the exact value and the shortest text read back.
TEST(Formats, EveryPatternOfTheSmallFormats) {
  for (const RealKind kind : {E5M2, E4M3, Half, BFloat16}) {
    SCOPED_TRACE(TypeName(kind));
    int failures = 0;
    for (unsigned pattern = 0; pattern < 1u << BitCount(kind) && failures < 5; ++pattern) {
      ByteImage image{};
      image[0] = static_cast<std::uint8_t>(pattern);
      image[1] = static_cast<std::uint8_t>(pattern >> 8);
      const Inspection in = InspectImage(kind, image, U'.');
      const Reference ref = ReferenceOf(kind, pattern);
      const bool ok = [&] {
        EXPECT_EQ(in.valueClass, ref.valueClass) << pattern;
        if (in.valueClass == RealClass::QuietNaN || in.valueClass == RealClass::SignallingNaN) {
          EXPECT_EQ(in.exact, "nan");
          return in.exact == "nan" && !in.previous && !in.next;
        }
        if (!in.exact) return false;
        const long double exact = ValueOf(*in.exact);
        EXPECT_EQ(exact, ref.value) << pattern;
        if (in.previous) {
          EXPECT_LT(ValueOf(in.previous->exact), exact) << pattern;
        }
        if (in.next) {
          EXPECT_GT(ValueOf(in.next->exact), exact) << pattern;
        }
        if (in.valueClass == RealClass::Infinity) return exact == ref.value;
        // Only the largest values have no neighbour away from zero (e4m3's, before its NaN).
        const std::optional<Neighbour>& away =
            exact < 0 || (exact == 0 && in.fields.sign) ? in.previous : in.next;
        EXPECT_TRUE(away || kind == E4M3) << pattern;
        if (away && exact != 0 && std::isfinite(ValueOf(away->exact))) {
          EXPECT_EQ(std::fabs(ValueOf(away->exact) - exact), ValueOf(*in.ulp)) << pattern;
        }
        EXPECT_TRUE(SameBytes(kind, ReadCorrectly(kind, *in.exact), image)) << pattern;
        EXPECT_TRUE(in.shortest) << pattern;
        if (in.shortest) {
          EXPECT_TRUE(SameBytes(kind, ReadCorrectly(kind, ToUtf8(*in.shortest)), image))
              << pattern << " " << ToUtf8(*in.shortest);
        }
        return exact == ref.value;
      }();
      if (!ok || ::testing::Test::HasFailure()) ++failures;
    }
  }
}

}  // namespace
}  // namespace mantika::test
