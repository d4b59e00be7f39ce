#include "explanation.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "core_support.h"
#include "decimal_reading.h"
#include "exact_decimal.h"
#include "explanation_lines.h"
#include "hex_codec.h"
#include "landmark_values.h"
#include "real_bits.h"
#include "rounding_words.h"
#include "type_names.h"
#include "value_report.h"

namespace mantika::test {
namespace {

// 0,1 as single: the period, guard 1, sticky 1, rounded up to 3D CC CC CD.
TEST(Explain, ZeroPointOneAsSingle) {
  const std::optional<Explanation> x = ExplainTyped(Single, "0,1", U',');
  ASSERT_TRUE(x);
  EXPECT_EQ(x->integerBits, "0");
  ASSERT_EQ(x->fractionSteps.size(), 5u);
  EXPECT_EQ(x->fractionSteps[3].fraction, "0.8");
  EXPECT_EQ(x->fractionSteps[3].doubled, "1.6");
  EXPECT_EQ(x->fractionSteps[3].bit, 1);
  ASSERT_TRUE(x->fractionPeriod);
  EXPECT_EQ(x->fractionPeriod->start, 1);
  EXPECT_EQ(x->fractionPeriod->length, "4");
  EXPECT_EQ(x->exponent, -4);
  EXPECT_EQ(x->biasedExponent, 123);
  EXPECT_EQ(x->kept, "110011001100110011001100");
  EXPECT_EQ(x->guard, 1);
  EXPECT_EQ(x->sticky, 1);
  EXPECT_EQ(x->rounding, Rounding::Up);
  EXPECT_EQ(Hex(x->image, 4), "3D CC CC CD");
  EXPECT_EQ(x->stepsAway, 0);
}

TEST(Explain, TheKindsOfSteps) {
  // 12,375 = 1100,011: the halvings, a fraction that ends, nothing to round.
  std::optional<Explanation> x = ExplainTyped(Double, "-12,375", U',');
  ASSERT_TRUE(x);
  EXPECT_TRUE(x->sign);
  EXPECT_EQ(x->integerBits, "1100");
  ASSERT_EQ(x->integerSteps.size(), 4u);
  EXPECT_EQ(x->integerSteps[0].quotient, "6");
  EXPECT_EQ(x->integerSteps[0].remainder, 0);
  EXPECT_EQ(x->fractionBits, "011");
  EXPECT_FALSE(x->fractionPeriod);
  EXPECT_EQ(x->rounding, Rounding::Exact);
  EXPECT_EQ(Hex(x->image, 8), "C0 28 C0 00 00 00 00 00");
  // 1E-40 as single: a denormal, shifted 7 places.
  x = ExplainTyped(Single, "1E-40", U',');
  ASSERT_TRUE(x);
  EXPECT_EQ(x->exponent, -133);
  EXPECT_EQ(x->biasedExponent, 0);
  EXPECT_EQ(x->denormalShift, 7);
  EXPECT_EQ(x->kept.size(), 17u);
  EXPECT_TRUE(x->fractionStepsCut);
  EXPECT_EQ(x->fractionSteps.size(), MaxFractionSteps);
  EXPECT_EQ(Hex(x->image, 4), "00 01 16 C2");
  // Ties to even, down and up; a carry into a new leading bit; an overflow.
  EXPECT_EQ(ExplainTyped(Single, "16777217", U',')->rounding, Rounding::TieDown);
  EXPECT_EQ(ExplainTyped(Single, "16777219", U',')->rounding, Rounding::TieUp);
  x = ExplainTyped(Single, "16777215,9", U',');
  EXPECT_TRUE(x->carry);
  EXPECT_EQ(Hex(x->image, 4), "4B 80 00 00");
  x = ExplainTyped(Single, "1E39", U',');
  EXPECT_TRUE(x->overflow);
  EXPECT_EQ(Hex(x->image, 4), "7F 80 00 00");
  EXPECT_FALSE(x->windowImage);  // the windows report an overflow
  // Zero, and a text the windows reject.
  x = ExplainTyped(Extended, "-0,000", U',');
  EXPECT_FALSE(x->exponent);
  EXPECT_EQ(Hex(x->image, 10), "80 00 00 00 00 00 00 00 00 00");
  EXPECT_FALSE(ExplainTyped(Single, "1,2,3", U','));
}

// The reading that misses: the windows store bytes three steps from the correctly rounded.
TEST(Explain, TheWindowsReadingStepByStep) {
  const std::optional<Explanation> x =
      ExplainTyped(Extended, "95467077537519570452514E-2302", U',');
  ASSERT_TRUE(x);
  ASSERT_EQ(x->windowSteps->size(), 4u);
  EXPECT_EQ(ReadingOperationCode((*x->windowSteps)[0]), "sum 95467077537519570452514");
  EXPECT_EQ(ReadingOperationCode((*x->windowSteps)[1]), "divide 10^30");
  EXPECT_EQ(ReadingOperationCode((*x->windowSteps)[3]), "divide 10^2048");
  EXPECT_EQ(x->stepsAway, -3);
  EXPECT_EQ(x->windowSteps->back().result, *x->windowImage);
}

// Random decimal texts of each type: the explanation's bytes are inspect's nearest value, its
// windows' bytes what inspect stores, and the steps between them inspect's nearest_ulps.
TEST(Explain, AgreesWithTheInspection) {
  std::mt19937_64 random(3);
  const long count = 10000;
  for (int k = 0; k < X87KindCount; ++k) {
    const auto kind = KindAt(k);
    const int range = kind == Single ? 50 : kind == Double ? 330 : 4950;
    for (long i = 0; i < count; ++i) {
      const int digits = 1 + static_cast<int>(random() % 22);
      std::string text = random() % 4 == 0 ? "-" : "";
      for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
      if (random() % 2) text.insert(text.size() - static_cast<std::size_t>(random() % digits), ",");
      text += "E" + std::to_string(static_cast<int>(random() % (2 * range + 1)) - range);
      SCOPED_TRACE(text);
      const std::optional<Explanation> x = ExplainTyped(kind, text, U',');
      const TypedInspection t = InspectTyped(kind, text, U',');
      ASSERT_EQ(x.has_value(), t.inspection || t.overflow);
      if (!x) continue;
      ASSERT_EQ(x->windowImage.has_value(), t.inspection.has_value());
      if (!t.inspection) continue;
      ASSERT_EQ(*x->windowImage, t.inspection->image);
      ASSERT_EQ(x->image, t.inspection->typed->nearest);
      ASSERT_EQ(x->stepsAway, t.inspection->typed->nearestUlps);
    }
  }
}

// The types without a window: the hand's conversion ends on the bytes inspect reads, past the
// ends of the range too (infinity, or e4m3's NaN), and says nothing of a window.
TEST(Explain, AgreesWithTheCorrectlyRoundedReading) {
  std::mt19937_64 random(5);
  const struct {
    RealKind kind;
    int range;   // decimal exponents from -range to range
    long count;  // quad's far ends take long texts to convert by hand
  } types[] = {{Half, 10, 10000},
               {BFloat16, 45, 10000},
               {Quad, 4980, 1000},
               {E5M2, 10, 10000},
               {E4M3, 5, 10000}};
  for (const auto& type : types) {
    for (long i = 0; i < type.count; ++i) {
      const int digits = 1 + static_cast<int>(random() % 40);
      std::string text = random() % 4 == 0 ? "-" : "";
      for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
      if (random() % 2) text.insert(text.size() - static_cast<std::size_t>(random() % digits), ",");
      text += "E" + std::to_string(static_cast<int>(random() % (2 * type.range + 1)) - type.range -
                                   digits / 2);
      SCOPED_TRACE(std::string(TypeName(type.kind)) + " " + text);
      const std::optional<Explanation> x = ExplainTyped(type.kind, text, U',');
      const TypedInspection t = InspectTyped(type.kind, text, U',');
      ASSERT_TRUE(x && t.inspection);
      ASSERT_EQ(x->image, t.inspection->image);
      ASSERT_EQ(x->overflow, !t.inspection->typed->errorUlps);
      ASSERT_FALSE(x->windowSteps || x->windowImage || x->stepsAway);
    }
  }
}

// In every mode and every type, the conversion by hand stores what the correctly rounded
// reading in that mode stores, and its rounding step says one unit was added exactly where
// the stored bytes lie past the kept bits, naming the mode.
TEST(Explain, EachModeStoresWhatTheReadingInThatModeStores) {
  std::mt19937_64 random(17);
  const RoundingMode modes[] = {RoundingMode::TiesToEven, RoundingMode::TiesToAway,
                                RoundingMode::TowardZero, RoundingMode::TowardPositive,
                                RoundingMode::TowardNegative};
  // The eight, the named formats without infinities, and formats given by their widths: one
  // significant bit, a bias given, a fraction of 20 bits.
  std::vector<RealKind> kinds;
  for (int k = 0; k < RealKindCount; ++k) kinds.push_back(KindAt(k));
  for (const RealKind k : {TF32, E4M3Fnuz, E5M2Fnuz, E3M2, E2M3, E2M1}) kinds.push_back(k);
  for (const char* name : {"e3m0-finite", "e5m6-fn-b10", "e4m3-ieee-b2", "e6m20-fnuz"}) {
    kinds.push_back(*ReadKind(name).kind);
  }
  // Zeros and numbers far past either end, which the steps decide without converting digits.
  const std::vector<std::string> edges = {"0",         "-0",      "1E-99999",
                                          "-1E-99999", "1E99999", "-1E99999"};
  for (const RealKind kind : kinds) {
    // Exponents about the type's whole range and a little past both ends.
    const int range = static_cast<int>(
        (static_cast<std::int64_t>(AllOnesExponent(kind)) - Bias(kind)) * 30103 / 100000 + 2);
    const int count = kind == Quad || kind == Extended ? 150 : 1500;
    for (int i = 0; i < count + static_cast<int>(edges.size()); ++i) {
      const int digits = 1 + static_cast<int>(random() % 25);
      std::string text = random() % 2 == 0 ? "-" : "";
      for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
      text +=
          "E" + std::to_string(static_cast<int>(random() % (2 * range + 8)) - range - 4 - digits);
      if (i >= count) text = edges[static_cast<std::size_t>(i - count)];
      for (const RoundingMode mode : modes) {
        SCOPED_TRACE(std::string(TypeName(kind)) + " " + text + " mode " +
                     std::to_string(static_cast<int>(mode)));
        const std::optional<Explanation> x =
            ExplainTyped(kind, text, U'.', StepNumbers::Shown, mode);
        const DecimalReading r = ReadDecimal(kind, text, U'.', mode);
        ASSERT_TRUE(x);
        ASSERT_EQ(r.outcome, DecimalReading::Stored);
        ASSERT_EQ(ImageToHexAscii(kind, x->image), ImageToHexAscii(kind, r.image));
        ASSERT_FALSE(x->windowSteps || x->windowImage);
        const ExplainedSteps steps = ExplanationSteps(text, *x, Language::English, U'.');
        ASSERT_NE(steps.title.find(RoundingModeStandardName(mode)), std::string::npos);
        if (!x->exponent || x->overflow) continue;
        const bool added = x->rounding == Rounding::Up || x->rounding == Rounding::TieUp;
        // Added: the stored magnitude lies past the kept bits' (a carry included).
        const auto key = [&](const RealFields& f) { return OrderKey(kind, f); };
        RealFields stored = x->fields, kept = x->truncated;
        stored.sign = kept.sign = false;
        EXPECT_EQ(added, key(stored) > key(kept));
        bool said = false;
        for (const ExplainedStep& step : steps.steps) {
          if (step.topic != StepTopic::Rounding) continue;
          said = true;
          EXPECT_EQ(step.text.find("one unit added") != std::string::npos, added) << step.text;
        }
        EXPECT_TRUE(said);
      }
    }
  }
}

}  // namespace
}  // namespace mantika::test

namespace mantika::test {
namespace {

// Near the ends of every format's range (its largest value, its smallest normal, its
// smallest denormal), the steps state fields that hold: the exponent field's sum and its bits
// agree and fit the field, or the step says the exponent is beyond the largest field; a carry
// is claimed exactly where the rounding changed the exponent field.
TEST(Explain, StepsAtTheEndsOfTheRangeStateTheirFields) {
  std::mt19937_64 random(11);
  const std::regex exponentStep(
      R"(^Exponent field: (-?\d+) \+ (\d+) = (-?\d+)(?: = ([01]+)$|, beyond))");
  for (int k = 0; k < RealKindCount; ++k) {
    const auto kind = KindAt(k);
    const std::int64_t allOnes = AllOnesExponent(kind);
    const std::int64_t largestField =
        TopExponentOf(kind) == TopExponent::Specials ? allOnes - 1 : allOnes;
    // The decimal exponents of the three ends.
    std::vector<int> ends;
    for (const LandmarkValue& v : LandmarkValues(kind)) {
      const std::string code = v.code;
      if (code != "largest" && code != "smallest_normal" && code != "smallest_denormal") continue;
      const std::string exact = *InspectValue(kind, EncodeFields(kind, v.fields)).exact;
      const std::size_t first = exact.find_first_of("123456789");
      const std::size_t point = std::min(exact.find('.'), exact.size());
      ends.push_back(static_cast<int>(point) - static_cast<int>(first) - (first < point ? 1 : 0));
    }
    ASSERT_EQ(ends.size(), 3u);
    // Random texts about the ends, and a quarter of the last place below the powers of two
    // where a carry leaves the denormals, stays among the normals, or passes the largest.
    std::vector<std::string> texts;
    // Extended's and quad's ends take long to convert by hand.
    const int count = kind == Extended || kind == Quad ? 200 : 3000;
    for (int i = 0; i < count; ++i) {
      const int digits = 2 + static_cast<int>(random() % 12);
      std::string text;
      for (int d = 0; d < digits; ++d) text += static_cast<char>('1' + random() % 9);
      text.insert(1, ".");
      texts.push_back(text + "E" +
                      std::to_string(ends[random() % 3] + static_cast<int>(random() % 3) - 1));
    }
    const int p = Precision(kind);
    for (const std::int64_t e : {std::int64_t{1} - Bias(kind), std::int64_t{0},
                                 allOnes - Bias(kind) + (largestField == allOnes ? 1 : 0)}) {
      texts.push_back(ExactDecimal(BigUint((U128{1} << (p + 2)) - 1), e - p - 2));
    }
    int carries = 0, beyond = 0;
    for (const std::string& text : texts) {
      SCOPED_TRACE(std::string(TypeName(kind)) + " " + text);
      const std::optional<Explanation> x = ExplainTyped(kind, text, U'.');
      // The windows refuse some texts past extended's range outright; the others read all.
      ASSERT_TRUE(x || kind == Extended);
      if (!x) continue;
      const ExplainedSteps steps = ExplanationSteps(text, *x, Language::English, U'.');
      bool carrySaid = false;
      for (const ExplainedStep& step : steps.steps) {
        carrySaid |= step.text.find("the carry") != std::string::npos;
        if (step.topic != StepTopic::Exponent || step.text.rfind("Exponent field", 0) != 0)
          continue;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(step.text, m, exponentStep)) << step.text;
        const std::int64_t sum = std::stoll(m[3]);
        EXPECT_EQ(std::stoll(m[1]) + std::stoll(m[2]), sum) << step.text;
        if (m[4].matched) {
          EXPECT_LE(sum, largestField) << step.text;
          EXPECT_EQ(m[4].length(), ExponentBits(kind)) << step.text;
          EXPECT_EQ(std::stoll(m[4], nullptr, 2), sum) << step.text;
        } else {
          EXPECT_GT(sum, largestField) << step.text;
          EXPECT_TRUE(x->overflow) << step.text;
          ++beyond;
        }
      }
      EXPECT_EQ(carrySaid, x->carry);
      if (!x->overflow && x->exponent) {
        EXPECT_EQ(x->carry, x->fields.exponentField != x->truncated.exponentField);
      }
      carries += x->carry;
    }
    // Each case came up.
    EXPECT_GT(carries, 0) << TypeName(kind);
    // (The windows read no text past extended's largest value: they refuse it.)
    if (kind != Extended) {
      EXPECT_GT(beyond, 0) << TypeName(kind);
    }
  }
}

}  // namespace
}  // namespace mantika::test
