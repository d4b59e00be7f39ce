// A value of one format in another, against the nearest value found by searching the other
// format's values with exact fractions, and against the hardware's own casts.
#include "pattern_conversion.h"

#include <cstring>

#include "core_support.h"
#include "fraction_support.h"

namespace mantika::test {
namespace {

// Random patterns of a format (the bytes past its size zero), its ends among them.
std::vector<ByteImage> Patterns(RealKind kind, std::mt19937_64& random, int count) {
  std::vector<ByteImage> patterns;
  for (int i = 0; i < count; ++i) {
    ByteImage image = RandomImage(random);
    std::fill(image.begin() + ByteSize(kind), image.end(), 0);
    patterns.push_back(image);
  }
  for (const bool sign : {false, true}) {
    if (sign && !HasSignBit(kind)) break;
    RealFields f;
    f.sign = sign;
    if (FractionBits(kind) > 0) {
      f.fraction = 1;  // the smallest denormal
      patterns.push_back(EncodeFields(kind, f));
      f.fraction = (U128{1} << FractionBits(kind)) - 1;  // the largest denormal
      patterns.push_back(EncodeFields(kind, f));
    }
    patterns.push_back(ImageOfKey(kind, LargestKey(kind)));
  }
  return patterns;
}

TEST(PatternConversion, EveryPairOfFormatsRoundsOnceToTheNearest) {
  std::mt19937_64 random(20261218);
  int numbers = 0;
  for (int from = 0; from < NamedKindCount; ++from) {
    const auto a = KindAt(from);
    for (int to = 0; to < NamedKindCount; ++to) {
      const auto b = KindAt(to);
      for (const ByteImage& image : Patterns(a, random, 150)) {
        const RealFields f = DecodeFields(a, image);
        const RealClass c = ClassOf(a, f);
        const std::optional<ByteImage> converted = ConvertPattern(a, image, b);
        const std::string what =
            std::string(TypeName(a)) + " " + Hex(image, ByteSize(a)) + " to " + TypeName(b);
        if (!HasDenormals(b) && (f.sign || c == RealClass::Zero)) {
          EXPECT_FALSE(converted) << what;  // a scale: no zero, no sign
        } else if (!HasDenormals(b) && MagnitudeOf(a, f) &&
                   CompareMagnitudes(ValueOf(a, image), ValueOf(b, ImageOfKey(b, 0))) < 0) {
          EXPECT_EQ(converted, ImageOfKey(b, 0)) << what;  // below a scale's smallest: it
        } else if (MagnitudeOf(a, f)) {
          EXPECT_EQ(converted, NearestTo(b, ValueOf(a, image)).image) << what;
          ++numbers;
        } else if (c == RealClass::Infinity) {
          // An infinity stays one, or becomes the NaN of a format that has none, or the
          // largest number of a format of numbers alone.
          EXPECT_EQ(converted, OverflowImage(b, f.sign)) << what;
        } else if (!HasNan(b)) {
          EXPECT_FALSE(converted) << what;
        } else {
          const RealClass got = ClassOf(b, DecodeFields(b, *converted));
          // A NaN, or a pattern the x87 rejects: the other format's quiet NaN.
          EXPECT_TRUE(got == RealClass::QuietNaN) << what << ": " << static_cast<int>(got);
        }
      }
    }
  }
  EXPECT_GT(numbers, 5000);
}

// The machine's own conversions round to nearest with ties to even too.
TEST(PatternConversion, AgreesWithTheHardwaresCasts) {
  std::mt19937_64 random(7);
  for (const ByteImage& image : Patterns(Double, random, 20000)) {
    double d;
    std::memcpy(&d, image.data(), sizeof d);
    if (d != d) continue;  // a NaN's payload is the hardware's to keep
    const float f = static_cast<float>(d);
    ByteImage expected{};
    std::memcpy(expected.data(), &f, sizeof f);
    ASSERT_EQ(ConvertPattern(Double, image, Single), expected) << Hex(image, 8);
  }
  for (const ByteImage& image : Patterns(Single, random, 20000)) {
    float f;
    std::memcpy(&f, image.data(), sizeof f);
    if (f != f) continue;
    const double d = f;
    ByteImage expected{};
    std::memcpy(expected.data(), &d, sizeof d);
    ASSERT_EQ(ConvertPattern(Single, image, Double), expected) << Hex(image, 4);
  }
}

}  // namespace
}  // namespace mantika::test
