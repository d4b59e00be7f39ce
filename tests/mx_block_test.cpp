// Blocks of the MX formats against their definition worked here with exact fractions: the
// shared scale from the block's largest magnitude, each element the nearest value of x / X
// found by searching the element type (in each rounding mode), clamped at its largest, and
// each error the element's value less x.
#include "mx_block.h"

#include <random>

#include "core_support.h"
#include "fraction_support.h"

namespace mantika::test {
namespace {

// floor(log2 |x|) of a fraction not 0, by comparing with powers of two.
std::int64_t FloorLog2Of(const Fraction& x) {
  std::int64_t e = std::int64_t{x.num.BitLength()} - x.den.BitLength() + x.e;
  while (CompareMagnitudes(PowerOfTwo(e), x) > 0) --e;
  while (CompareMagnitudes(PowerOfTwo(e + 1), x) <= 0) ++e;
  return e;
}

TEST(MxBlocks, EachBlockIsItsDefinition) {
  std::mt19937_64 random(20270103);
  int elements = 0;
  for (const RealKind element : {E2M1, E2M3, E3M2, E4M3, E5M2}) {
    // The exponent of the largest normal, from the element type's own largest value.
    const std::int64_t emax =
        FloorLog2Of(ValueOf(element, ImageOfKey(element, LargestKey(element))));
    for (int round = 0; round < 20; ++round) {
      const int block = 1 + static_cast<int>(random() % 40);
      const int count = 1 + static_cast<int>(random() % 70);
      std::vector<std::string> texts;
      std::string input;
      const int spread = static_cast<int>(random() % 12);
      for (int i = 0; i < count; ++i) {
        std::string text = random() % 2 ? "-" : "";
        text += std::to_string(random() % 100000) + "e" +
                std::to_string(static_cast<int>(random() % (2 * spread + 1)) - spread - 3);
        if (random() % 17 == 0) text = "0";
        texts.push_back(text);
        input += text + (i % 5 == 4 ? "\n" : " ");
      }
      const auto mode = static_cast<RoundingMode>(random() % RoundingModeCount);
      const auto result = Quantize(element, input, U'.', block, mode);
      ASSERT_TRUE(std::holds_alternative<MxQuantization>(result));
      const MxQuantization& q = std::get<MxQuantization>(result);
      EXPECT_EQ(q.emax, emax);
      ASSERT_EQ(q.blocks.size(), static_cast<std::size_t>((count + block - 1) / block));
      for (std::size_t b = 0; b < q.blocks.size(); ++b) {
        const MxBlock& got = q.blocks[b];
        std::vector<Fraction> xs;
        std::optional<Fraction> largest;
        for (std::size_t i = b * block; i < std::min<std::size_t>(count, (b + 1) * block); ++i) {
          xs.push_back(FractionOfDecimal(texts[i]));
          if (!xs.back().num.IsZero() && (!largest || CompareMagnitudes(xs.back(), *largest) > 0)) {
            largest = xs.back();
          }
        }
        ASSERT_EQ(got.elements.size(), xs.size());
        const std::int64_t scale =
            largest ? std::clamp<std::int64_t>(FloorLog2Of(*largest) - emax, -127, 127) : -127;
        ASSERT_EQ(got.scale, scale);
        EXPECT_EQ(got.scaleImage[0], scale + 127);
        for (std::size_t i = 0; i < xs.size(); ++i, ++elements) {
          const MxElement& e = got.elements[i];
          const std::string what =
              TypeName(element) + " " + e.input + " block " + std::to_string(b);
          Fraction scaled = xs[i];
          scaled.e -= scale;
          // The mode's neighbour; past the largest, the largest (a value that rounds past it
          // is clamped, whatever the element type does at its top).
          ByteImage expected = InMode(element, scaled, mode);
          const RealFields f = DecodeFields(element, expected);
          if (!MagnitudeOf(element, f)) {
            expected = SignedImageOfKey(element, LargestKey(element), scaled.negative);
          }
          ASSERT_EQ(e.image, expected) << what;
          Fraction value = ValueOf(element, e.image);
          value.e += scale;
          ASSERT_EQ(CompareMagnitudes(FractionOfDecimal(*e.value), value), 0) << what;
          const Fraction error = Plus(value, Negated(xs[i]));
          ASSERT_EQ(CompareMagnitudes(FractionOfDecimal(*e.error), error), 0) << what;
        }
      }
    }
  }
  EXPECT_GT(elements, 2000);
}

TEST(MxBlocks, SpecialsAndBadInput) {
  const auto q =
      std::get<MxQuantization>(Quantize(E4M3, "1 nan 2\n0 0", U'.', 3, RoundingMode::TiesToEven));
  ASSERT_EQ(q.blocks.size(), 2u);
  EXPECT_FALSE(q.blocks[0].scale);  // a NaN: the scale is NaN
  EXPECT_EQ(q.blocks[0].scaleImage[0], 0xFF);
  EXPECT_EQ(q.blocks[1].scale, -127);  // all zero: the smallest scale
  EXPECT_EQ(std::get<MxQuantization>(Quantize(E2M1, "-inf", U'.', 1, RoundingMode::TiesToEven))
                .blocks[0]
                .scaleImage[0],
            0xFF);
  const auto bad = Quantize(E2M1, "1 2 x3", U'.', 32, RoundingMode::TiesToEven);
  ASSERT_TRUE(std::holds_alternative<Problem>(bad));
  EXPECT_EQ(std::get<Problem>(bad).code, ProblemCode::NotAQuantity);
  EXPECT_EQ(std::get<Problem>(Quantize(E2M1, " \n ", U'.', 32, RoundingMode::TiesToEven)).code,
            ProblemCode::NoQuantities);
  // With the mark ",", "1,5" is one number.
  EXPECT_EQ(*std::get<MxQuantization>(Quantize(E2M1, "1,5", U',', 32, RoundingMode::TiesToEven))
                 .blocks[0]
                 .elements[0]
                 .value,
            "1.5");
}

}  // namespace
}  // namespace mantika::test
