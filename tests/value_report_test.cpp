#include "value_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core_support.h"
#include "decimal_text.h"
#include "exact_decimal.h"
#include "extended_support.h"
#include "fraction_support.h"
#include "operand_support.h"
#include "real_bits.h"
#include "rounding_words.h"
#include "shortest_text.h"
#include "widening.h"

namespace mantika::test {
namespace {

Inspection Of(const char* type, const char* hex) {
  return InspectImage(KindNamed(type), Bytes(hex), U',');
}

// The significant digits of a decimal text: from its first nonzero digit, before any
// exponent; the zeros that end a whole number only place it.
int SignificantCount(const std::string& text) {
  std::string digits;
  for (const char ch : text.substr(0, text.find('E'))) {
    if (ch >= '0' && ch <= '9' && (ch != '0' || !digits.empty())) digits += ch;
  }
  if (text.find(',') == std::string::npos) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
  }
  return static_cast<int>(digits.size());
}

std::string Shortest(const Inspection& in) { return in.shortest ? ToUtf8(*in.shortest) : "null"; }
std::string Bytes(const std::optional<Neighbour>& n, RealKind kind) {
  return n ? Hex(n->image, ByteSize(kind)) : "null";
}

TEST(Inspect, ZeroPointOneInEachType) {
  struct Case {
    const char* type;
    const char* exact;
    const char* previous;
    const char* ulp;
    const char* errorUlps;
  };
  const Case cases[] = {
      {"single", "0.100000001490116119384765625", "0.0999999940395355224609375",
       "0.000000007450580596923828125", "0.2"},
      {"double", "0.1000000000000000055511151231257827021181583404541015625",
       "0.09999999999999999167332731531132594682276248931884765625",
       "0.00000000000000001387778780781445675529539585113525390625", "0.4"},
      {"extended", "0.1000000000000000000013552527156068805425093160010874271392822265625",
       "0.09999999999999999999457898913757247782996273599565029144287109375",
       "0.0000000000000000000067762635780344027125465800054371356964111328125", "0.2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const RealKind kind = KindNamed(c.type);
    const TypedInspection t = InspectTyped(kind, "0,1", U',');
    ASSERT_TRUE(t.inspection);
    const Inspection& in = *t.inspection;
    EXPECT_EQ(in.valueClass, RealClass::Normal);
    EXPECT_EQ(in.exact, c.exact);
    EXPECT_EQ(in.previous->exact, c.previous);
    EXPECT_EQ(in.ulp, c.ulp);
    EXPECT_EQ(Shortest(in), "0,1");
    EXPECT_EQ(ToUtf8(*in.windowText), kind == Single ? "0,100000001490116" : "0,1");
    ASSERT_TRUE(in.typed);
    EXPECT_STREQ(RoundingCode(in.typed->rounding), "up");
    EXPECT_EQ(in.typed->errorUlps, c.errorUlps);
    EXPECT_EQ(in.typed->nearest, in.image);
    EXPECT_EQ(in.typed->nearestUlps, 0);
  }
}

TEST(Inspect, EdgesOfTheFormats) {
  // 2^63: the spacing below is half the spacing above.
  Inspection in = Of("extended", "40 3E 80 00 00 00 00 00 00 00");
  EXPECT_EQ(in.exact, "9223372036854775808");
  EXPECT_EQ(in.previous->exact, "9223372036854775807.5");
  EXPECT_EQ(in.next->exact, "9223372036854775809");
  EXPECT_EQ(in.ulp, "1");
  EXPECT_EQ(Shortest(in), "9,223372036854775808E18");

  // The smallest extended denormal: 16,445 places after the point.
  in = Of("extended", "00 00 00 00 00 00 00 00 00 01");
  EXPECT_EQ(in.valueClass, RealClass::Denormal);
  EXPECT_EQ(in.unbiasedExponent, -16382);
  EXPECT_EQ(in.exact->size(), 2u + 16445u);
  EXPECT_EQ(in.exact->substr(4952, 10), "3645199531");
  EXPECT_EQ(in.exact->back(), '5');
  EXPECT_EQ(in.previous->exact, "0");
  EXPECT_EQ(in.ulp, in.exact);
  EXPECT_EQ(Shortest(in), "4E-4951");

  // -0: both neighbours are the smallest denormals.
  in = Of("single", "80 00 00 00");
  EXPECT_EQ(in.exact, "-0");
  EXPECT_EQ(Bytes(in.previous, Single), "80 00 00 01");
  EXPECT_EQ(Bytes(in.next, Single), "00 00 00 01");
  EXPECT_EQ(Shortest(in), "-0");
  // Toward zero keeps the sign; past the infinities there is nothing.
  EXPECT_EQ(Bytes(Of("single", "80 00 00 01").next, Single), "80 00 00 00");
  EXPECT_EQ(Bytes(Of("single", "7F 7F FF FF").next, Single), "7F 80 00 00");
  EXPECT_EQ(Of("single", "7F 7F FF FF").next->exact, "inf");
  in = Of("single", "FF 80 00 00");
  EXPECT_EQ(in.exact, "-inf");
  EXPECT_EQ(Bytes(in.previous, Single), "null");
  EXPECT_EQ(Bytes(in.next, Single), "FF 7F FF FF");
  EXPECT_FALSE(in.ulp);

  // A pseudo-denormal is read as the smallest normal value, and no text gives its bytes.
  in = Of("extended", "00 00 80 00 00 00 00 00 00 00");
  EXPECT_EQ(in.valueClass, RealClass::PseudoDenormal);
  EXPECT_EQ(in.exact, Of("extended", "00 01 80 00 00 00 00 00 00 00").exact);
  EXPECT_EQ(Bytes(in.previous, Extended), "00 00 7F FF FF FF FF FF FF FF");
  EXPECT_EQ(Bytes(in.next, Extended), "00 01 80 00 00 00 00 00 00 01");
  EXPECT_EQ(Shortest(in), "null");
  EXPECT_EQ(in.windowClass, ValueClass::Denorm);

  // Patterns the x87 rejects have no value.
  for (const auto& [hex, cls] : {std::pair{"3F FF 00 00 00 00 00 00 00 00", RealClass::Unnormal},
                                 {"7F FF 00 00 00 00 00 00 00 00", RealClass::PseudoInfinity},
                                 {"7F FF 00 00 00 00 00 00 00 01", RealClass::PseudoNaN}}) {
    in = Of("extended", hex);
    EXPECT_EQ(in.valueClass, cls) << hex;
    EXPECT_FALSE(in.exact || in.previous || in.next || in.ulp || in.shortest) << hex;
  }
  EXPECT_EQ(ToUtf8(Of("extended", "3F FF 00 00 00 00 00 00 00 00").windowText.value()),
            "Invalid floating point operation.");

  // The real indefinite, and an ordinary signalling NaN with its payload.
  in = Of("extended", "FF FF C0 00 00 00 00 00 00 00");
  EXPECT_EQ(in.valueClass, RealClass::QuietNaN);
  EXPECT_TRUE(in.indefinite);
  EXPECT_EQ(in.nanPayload, 0u);
  EXPECT_EQ(in.exact, "nan");
  EXPECT_FALSE(in.previous || in.next || in.shortest);
  in = Of("single", "7F 80 00 05");
  EXPECT_EQ(in.valueClass, RealClass::SignallingNaN);
  EXPECT_FALSE(in.indefinite);
  EXPECT_EQ(in.nanPayload, 5u);
  EXPECT_EQ(ToUtf8(*in.windowText), "Invalid floating point operation.");
}

TEST(Inspect, TypedNumbers) {
  // Read exactly, read rounded down, and a long input that the stepwise reading misses.
  TypedInspection t = InspectTyped(Double, "0,5", U',');
  EXPECT_STREQ(RoundingCode(t.inspection->typed->rounding), "exact");
  EXPECT_EQ(t.inspection->typed->errorUlps, "0");
  t = InspectTyped(Single, "16777217", U',');  // halfway between two singles: to even
  EXPECT_STREQ(RoundingCode(t.inspection->typed->rounding), "down");
  EXPECT_EQ(t.inspection->typed->errorUlps, "-0.5");
  t = InspectTyped(Extended, "1E-4999", U',');  // read as zero
  EXPECT_STREQ(RoundingCode(t.inspection->typed->rounding), "down");
  EXPECT_EQ(t.inspection->typed->nearestUlps, 0);
  t = InspectTyped(Extended, "-0," + std::string(7000, '0') + "1", U',');  // far below
  EXPECT_STREQ(RoundingCode(t.inspection->typed->rounding), "up");
  EXPECT_EQ(t.inspection->typed->errorUlps->substr(0, 7), "2.74333");
  EXPECT_TRUE(InspectTyped(Single, "1E39", U',').overflow);
  EXPECT_FALSE(InspectTyped(Single, "1.5", U',').inspection);
  // 23 digits: the accumulation and the scaling round more than once, and miss the nearest
  // value by three steps.
  t = InspectTyped(Extended, "95467077537519570452514E-2302", U',');
  ASSERT_TRUE(t.inspection);
  const long double nearest = std::strtold("95467077537519570452514E-2302", nullptr);
  EXPECT_EQ(t.inspection->typed->nearest, ExtendedImage(X(nearest)));
  EXPECT_EQ(t.inspection->typed->nearestUlps, -3);
}

// Read in a mode, a number far past either end of a type may stop at its largest finite value
// or its smallest denormal: the error in ulps is then the typed number's size against that
// ulp, its sign the rounding's, in every type and mode, whole exponents of any length too.
TEST(Inspect, ModesFarPastTheEnds) {
  const RoundingMode modes[] = {RoundingMode::TiesToEven, RoundingMode::TiesToAway,
                                RoundingMode::TowardZero, RoundingMode::TowardPositive,
                                RoundingMode::TowardNegative};
  for (int k = 0; k < RealKindCount; ++k) {
    const auto kind = KindAt(k);
    for (const char* text : {"1e40000", "-1e40000", "1e-40000", "-1e-40000",
                             "2e99999999999999999999", "-2e-99999999999999999999"}) {
      for (const RoundingMode mode : modes) {
        SCOPED_TRACE(std::string(TypeName(kind)) + " " + text + " " + RoundingModeCode(mode));
        const TypedInspection t = InspectTyped(kind, text, U'.', mode);
        ASSERT_TRUE(t.inspection);
        const TypedFacts& facts = *t.inspection->typed;
        EXPECT_EQ(facts.mode, mode);
        if (!facts.errorUlps) continue;  // an infinity or a NaN: beyond the largest value
        EXPECT_EQ((*facts.errorUlps)[0] == '-', facts.rounding == Rounding::Down);
      }
    }
  }
  // 10^40000 / 2^5, half's ulp at its largest value 65504.
  EXPECT_EQ(
      InspectTyped(Half, "1e40000", U'.', RoundingMode::TowardZero).inspection->typed->errorUlps,
      "-3.125e+39998");
  EXPECT_EQ(InspectTyped(Half, "1e99999999999999999999", U'.', RoundingMode::TowardZero)
                .inspection->typed->errorUlps,
            "-3.125e+99999999999999999997");
}

// error_ulps is the exact ratio rounded to 6 significant digits with ties to even, the same
// on every machine.
TEST(Inspect, ErrorUlpsTiesGoToEven) {
  const struct {
    const char* type;
    const char* text;
    const char* errorUlps;  // the exact ratio in the comment
  } cases[] = {
      {"single", "60474356,755362", "-0.18884"},           // -0.1888405
      {"double", "9,3223642832183836215E16", "0.236562"},  // 0.2365625
  };
  for (const auto& c : cases) {
    const TypedInspection t = InspectTyped(KindNamed(c.type), c.text, U',');
    ASSERT_TRUE(t.inspection) << c.text;
    EXPECT_EQ(t.inspection->typed->errorUlps, c.errorUlps) << c.text;
  }
}

// The windows' shortest text found with the sums' bisection and with every sum tried in turn
// (the readable reference): the same text, over random values of the three types, their ends
// and denormals favoured.
TEST(Inspect, ShortestTextBisectsTheSumsAsTryingEachFinds) {
  RandomOperands operands(17);
  for (const RealKind kind : {Single, Double, Extended}) {
    const long count = DifferentialCount(kind == Extended ? 30000 : 10000);
    for (long i = 0; i < count; ++i) {
      const ByteImage image = operands.Next(kind);
      const RealFields f = DecodeFields(kind, image);
      const RealClass c = ClassOf(kind, f);
      if (c != RealClass::Normal && c != RealClass::Denormal) continue;
      const std::optional<Magnitude> m = MagnitudeOf(kind, f);
      const std::string exact = ExactDecimal(m->m, m->e);
      const auto bisected = ShortestText(kind, image, f.sign, exact, m->e, U',');
      const auto each = ShortestText(kind, image, f.sign, exact, m->e, U',', ShortestLimit, nullptr,
                                     SumSearch::EachSum);
      ASSERT_EQ(bisected ? ToUtf8(*bisected) : "none", each ? ToUtf8(*each) : "none")
          << TypeName(kind) << " " << ImageToHexAscii(kind, image);
    }
  }
}

// The shortest text is tried with all its digits (a trailing zero changes what the windows
// read), among every text the reading may carry onto the bytes, and a typed input bounds it.
TEST(Inspect, ShortestTextOfTypedNumbers) {
  const struct {
    const char* text;
    const char* shortest;
  } cases[] = {
      {"-6,70E-3134", "-6,70E-3134"},
      {"-3,2595167306933439943E-630", "-3,2595167306933439943E-630"},
  };
  for (const auto& c : cases) {
    const TypedInspection t = InspectTyped(Extended, c.text, U',');
    ASSERT_TRUE(t.inspection) << c.text;
    EXPECT_EQ(Shortest(*t.inspection), c.shortest);
  }
  // Random typed numbers of 1 to 25 digits in each type: the shortest text exists, has no
  // more digits than the input, and reads back.
  std::mt19937_64 random(7);
  for (int k = 0; k < X87KindCount; ++k) {
    const auto kind = KindAt(k);
    const int range = kind == Single ? 37 : kind == Double ? 300 : 4900;
    for (int i = 0; i < 400; ++i) {
      const int digits = 1 + static_cast<int>(random() % 25);
      std::string text = std::to_string(1 + random() % 9) + ",";
      for (int d = 1; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
      text += "E" + std::to_string(static_cast<int>(random() % (2 * range + 1)) - range);
      const TypedInspection t = InspectTyped(kind, text, U',');
      if (!t.inspection || t.inspection->valueClass != RealClass::Normal) continue;
      SCOPED_TRACE(text);
      ASSERT_TRUE(t.inspection->shortest);
      const std::string shortest = ToUtf8(*t.inspection->shortest);
      EXPECT_LE(SignificantCount(shortest), digits);
      const std::optional<ExtendedReal> v = ReadDecimalText(shortest, U',');
      ASSERT_TRUE(v);
      EXPECT_EQ(NarrowToImage(kind, *v), t.inspection->image);
    }
  }
}

// Random patterns of every type: the exact value read correctly rounded gives the bytes
// back, the shortest text read as the windows read gives them back, the neighbours lie on
// either side and the unit in the last place is the distance to the one away from zero.
TEST(Inspect, PropertiesOfRandomPatterns) {
  std::mt19937_64 random(11);
  for (int k = 0; k < X87KindCount; ++k) {
    const auto kind = KindAt(k);
    for (int i = 0; i < 1500; ++i) {
      ByteImage image = RandomImage(random);
      if (kind == Extended) image[7] |= 0x80;  // mostly numbers: the integer bit set
      const Inspection in = InspectImage(kind, image, U',');
      if (!in.exact || in.valueClass == RealClass::Infinity || in.nanPayload) continue;
      SCOPED_TRACE(Hex(in.image, ByteSize(kind)));
      // The C library reads correctly rounded: the exact value gives exactly these bytes.
      const char* exact = in.exact->c_str();
      const ByteImage back =
          kind == Single   ? NarrowToImage(Single, ToExtended(std::strtof(exact, nullptr)))
          : kind == Double ? NarrowToImage(Double, ToExtended(std::strtod(exact, nullptr)))
                           : ExtendedImage(X(std::strtold(exact, nullptr)));
      if (in.valueClass != RealClass::PseudoDenormal) {
        EXPECT_EQ(back, in.image);
      }
      if (in.shortest) {
        const std::optional<ExtendedReal> v = ReadDecimalText(ToUtf8(*in.shortest), U',');
        ASSERT_TRUE(v);
        EXPECT_EQ(NarrowToImage(kind, *v), in.image);
      }
      const long double value = Hw(ExtendedFromImage(WidenImage(kind, in.image)));
      const long double previous = Hw(ExtendedFromImage(WidenImage(kind, in.previous->image)));
      EXPECT_LT(previous, value);
      if (in.next->exact == "inf") continue;
      const long double next = Hw(ExtendedFromImage(WidenImage(kind, in.next->image)));
      EXPECT_LT(value, next);
      // Neighbours of one type are a representable distance apart.
      const long double away = std::signbit(value) ? value - previous : next - value;
      const RealFields f = DecodeFields(Extended, ExtendedImage(X(away)));
      const int e = f.exponentField == 0 ? 1 : static_cast<int>(f.exponentField);
      // Compared without printing: these texts may hold thousands of digits.
      EXPECT_TRUE(in.ulp == ExactDecimal(MantissaField(Extended, f), e - Bias(Extended) - 63));
    }
  }
}

// No shorter text reads back: for random single and double values, at every length below
// the shortest text's, the texts of that length nearest the value (two steps either side),
// each read as the windows read, give other bytes. The search finds the shortest without
// reading most of these; here every one is read.
TEST(Inspect, NoShorterTextReadsBack) {
  std::mt19937_64 random(23);
  for (const RealKind kind : {Single, Double}) {
    for (int i = 0; i < 1500; ++i) {
      const ByteImage image = RandomImage(random);
      const Inspection in = InspectImage(kind, image, U',');
      if (in.valueClass != RealClass::Normal || !in.shortest) continue;
      SCOPED_TRACE(Hex(in.image, ByteSize(kind)));
      const std::string exact = in.exact->substr((*in.exact)[0] == '-' ? 1 : 0);
      const DecimalDigits value = SignificantDigits(exact);
      const std::size_t length = SignificantCount(ToUtf8(*in.shortest));
      for (std::size_t l = 1; l < length; ++l) {
        std::string base = value.digits.substr(0, l);
        base.append(l - base.size(), '0');
        for (int offset = -2; offset <= 3; ++offset) {
          const std::string digits = AddToDigits(base, offset);
          if (digits.empty() || digits == "0") continue;
          const std::string text = std::string(in.fields.sign ? "-" : "") + "0," + digits + "E" +
                                   std::to_string(value.k + static_cast<int>(digits.size() - l));
          const std::optional<ExtendedReal> v = ReadDecimalText(text, U',');
          if (!v || OverflowsKind(kind, *v)) continue;
          EXPECT_NE(NarrowToImage(kind, *v), in.image)
              << text << " is shorter than " << ToUtf8(*in.shortest);
        }
      }
    }
  }
}

}  // namespace
}  // namespace mantika::test

namespace mantika::test {
namespace {

// The decimal box of the formats without a window: the exact value where its significant
// digits are no more than ceil(1 + p log10 2), which tell every value of the format apart;
// else the shortest text. Every pattern of the 8- and 16-bit formats.
TEST(ValueText, TheExactValueWhereItIsShortElseTheShortestText) {
  for (const RealKind kind : {Half, BFloat16, E5M2, E4M3}) {
    const auto most = static_cast<std::size_t>(std::ceil(1 + Precision(kind) * std::log10(2.0)));
    int exact = 0, shortest = 0;
    for (U128 n = 0; n < (U128{1} << BitCount(kind)); ++n) {
      ByteImage image{};
      for (int i = 0; i < ByteSize(kind); ++i) image[i] = static_cast<std::uint8_t>(n >> (8 * i));
      if (!MagnitudeOf(kind, DecodeFields(kind, image))) continue;
      const Inspection in = InspectShortest(kind, image, U'.');
      const std::optional<ValueText> v = ValueTextOf(in, U'.');
      ASSERT_TRUE(v);
      std::string digits;
      for (const char c : *in.exact) {
        if (c >= '0' && c <= '9' && (c != '0' || !digits.empty())) digits += c;
      }
      while (!digits.empty() && digits.back() == '0') digits.pop_back();
      const std::string text = ToUtf8(v->text);
      SCOPED_TRACE(std::string(TypeName(kind)) + " " + Hex(image, ByteSize(kind)) + " " + text);
      EXPECT_EQ(v->exact, digits.size() <= most);
      if (v->exact) {
        EXPECT_TRUE(SameValue(FractionOfDecimal(text), ValueOf(kind, image)));
        ++exact;
      } else {
        EXPECT_EQ(v->text, *in.shortest);
        ++shortest;
      }
    }
    EXPECT_GT(exact, 0);
    EXPECT_GT(shortest, 0);
  }
}

}  // namespace
}  // namespace mantika::test
