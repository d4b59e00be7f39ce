/*
 * Checks the analysis of single, double and extended bit patterns at two levels. Worked examples
 * pin down each text, class and colour that AnalyseImage returns, and smaller tables pin down the
 * bit numbering and BinaryExponentText. A seeded sweep over random images then checks properties
 * that hold whatever the bytes are, such as one highlighted class and a binary mantissa of
 * predictable length. The tests share only constant tables, so they can run in any order.
 */
#include "analysis.h"

#include <random>

#include "core_support.h"

namespace mantika::test {
namespace {

// One row of expected texts, in UTF-8. The comparisons are exact, so the space after each mantissa
// byte and the space after a minus in an exponent are part of the expectation.
struct Expected {
  const char* type;
  const char* bytes;
  const char* signBit;
  const char* exponentField;
  const char* mantissaField;
  ValueClass valueClass;
  const char* sign;
  const char* unbiasedExponent;
  // Black for an unbiased exponent of zero or more, red for a negative one and for the zero class,
  // empty for infinities and NaNs.
  std::optional<Colour> colour;
  const char* fullMantissa;
  // Owns its characters because rows build it at run time from Zeros; a pointer would outlive the
  // temporary string.
  std::string bin1;
  // What remains after the first 40 characters, where the sign and the comma count too. A positive
  // double has 53 digits and a comma, 54 characters, so 14 land here; a minus sign pushes one more
  // across.
  std::string bin2;
  const char* binaryExponent;
};

std::string Zeros(int n) { return std::string(n, '0'); }

const std::optional<Colour> none;

// Traced for 3D CC CC CD: the exponent field 7B is 123, and 123 - 127 = -4, hence "- 04" in hex
// and "- 100" in binary; the stored 4C CC CD gains the implicit top bit and becomes CC CC CD. The
// extended rows also show that the stored integer bit does not decide between infinity and NaN:
// with exponent 7FFF, both 80 00... and 00 00... are Inf, while 40 00... is NaN.
const Expected cases[] = {
    {"single", "40 00 00 00", "0", "80", "00 00 00 ", ValueClass::Norm, "+", "01", clBlack,
     "80 00 00 ", "1," + Zeros(23), "", "1"},
    {"double", "40 00 00 00 00 00 00 00", "0", "0400", "00 00 00 00 00 00 00 ", ValueClass::Norm,
     "+", "0001", clBlack, "10 00 00 00 00 00 00 ", "1," + Zeros(38), Zeros(14), "1"},
    {"extended", "40 00 80 00 00 00 00 00 00 00", "0", "4000", "80 00 00 00 00 00 00 00 ",
     ValueClass::Norm, "+", "0001", clBlack, "80 00 00 00 00 00 00 00 ", "1," + Zeros(38),
     Zeros(25), "1"},
    {"single", "3D CC CC CD", "0", "7B", "4C CC CD ", ValueClass::Norm, "+", "- 04", clRed,
     "CC CC CD ", "1,10011001100110011001101", "", "- 100"},
    {"double", "BF E8 00 00 00 00 00 00", "1", "03FE", "08 00 00 00 00 00 00 ", ValueClass::Norm,
     "-", "- 0001", clRed, "18 00 00 00 00 00 00 ", "-1,1" + Zeros(36), Zeros(15), "- 1"},
    {"single", "00 00 00 01", "0", "00", "00 00 01 ", ValueClass::Denorm, "+", "- 7F", clRed,
     "00 00 01 ", "0," + Zeros(23) + "1", "", "- 1111111"},
    {"single", "00 00 00 00", "0", "00", "00 00 00 ", ValueClass::Zero, "+", "", clRed, "00 00 00 ",
     "0,0", "", "0"},
    {"single", "80 00 00 00", "1", "00", "00 00 00 ", ValueClass::Zero, "-", "", clRed, "00 00 00 ",
     "-0,0", "", "0"},
    {"single", "7F 80 00 00", "0", "FF", "00 00 00 ", ValueClass::Inf, "+", "?", none, "?", "?", "",
     "?"},
    {"extended", "7F FF 80 00 00 00 00 00 00 00", "0", "7FFF", "80 00 00 00 00 00 00 00 ",
     ValueClass::Inf, "+", "?", none, "?", "?", "", "?"},
    {"single", "FF C0 00 00", "1", "FF", "40 00 00 ", ValueClass::NaN, "-", "?", none, "?", "?", "",
     "?"},
    {"single", "7F 7F FF FF", "0", "FE", "7F FF FF ", ValueClass::Norm, "+", "7F", clBlack,
     "FF FF FF ", "1," + std::string(23, '1'), "", "1111111"},
    {"double", "7F EF FF FF FF FF FF FF", "0", "07FE", "0F FF FF FF FF FF FF ", ValueClass::Norm,
     "+", "03FF", clBlack, "1F FF FF FF FF FF FF ", "1," + std::string(38, '1'),
     std::string(14, '1'), "1111111111"},
    {"extended", "40 00 00 00 00 00 00 00 00 00", "0", "4000", "00 00 00 00 00 00 00 00 ",
     ValueClass::Norm, "+", "0001", clBlack, "00 00 00 00 00 00 00 00 ", "0," + Zeros(38),
     Zeros(25), "1"},
    {"extended", "00 00 80 00 00 00 00 00 00 00", "0", "0000", "80 00 00 00 00 00 00 00 ",
     ValueClass::Denorm, "+", "- 3FFF", clRed, "80 00 00 00 00 00 00 00 ", "0,1" + Zeros(37),
     Zeros(26), "- 11111111111111"},
    {"extended", "7F FF 00 00 00 00 00 00 00 00", "0", "7FFF", "00 00 00 00 00 00 00 00 ",
     ValueClass::Inf, "+", "?", none, "?", "?", "", "?"},
    {"extended", "FF FF 40 00 00 00 00 00 00 00", "1", "7FFF", "40 00 00 00 00 00 00 00 ",
     ValueClass::NaN, "-", "?", none, "?", "?", "", "?"},
    {"single", "3F 80 00 00", "0", "7F", "00 00 00 ", ValueClass::Norm, "+", "00", clBlack,
     "80 00 00 ", "1," + Zeros(23), "", "0"},
    {"double", "80 00 00 00 00 00 00 01", "1", "0000", "00 00 00 00 00 00 01 ", ValueClass::Denorm,
     "-", "- 03FF", clRed, "00 00 00 00 00 00 01 ", "-0,0" + Zeros(36), Zeros(15) + "1",
     "- 1111111111"},
};

TEST(Analysis, EveryFieldOfTheWorkedExamples) {
  for (const auto& c : cases) {
    // Names the row in each failure message, since all rows run through the same lines.
    SCOPED_TRACE(std::string(c.type) + " " + c.bytes);
    const RealKind kind = KindNamed(c.type);
    const AnalysisView v = AnalyseImage(kind, Bytes(c.bytes));
    EXPECT_EQ(ToUtf8(v.typeName), c.type);
    EXPECT_EQ(ToUtf8(v.signBit), c.signBit);
    EXPECT_EQ(ToUtf8(v.exponentField), c.exponentField);
    EXPECT_EQ(ToUtf8(v.mantissaField), c.mantissaField);
    EXPECT_EQ(v.valueClass, c.valueClass);
    // The colours are indexed by the numeric value of ValueClass, so reordering that enum must
    // keep classColours in step.
    for (int i = 0; i < ValueClassCount; ++i) {
      EXPECT_EQ(v.classColours[i], i == static_cast<int>(c.valueClass) ? clGreen : clGray);
    }
    EXPECT_EQ(ToUtf8(v.sign), c.sign);
    EXPECT_EQ(ToUtf8(v.unbiasedExponent), c.unbiasedExponent);
    // Compares optionals: two empty ones are equal, and an empty one never equals a colour.
    EXPECT_EQ(v.unbiasedExponentColour, c.colour);
    EXPECT_EQ(ToUtf8(v.fullMantissa), c.fullMantissa);
    EXPECT_EQ(ToUtf8(v.binaryMantissa1), c.bin1);
    EXPECT_EQ(ToUtf8(v.binaryMantissa2), c.bin2);
    EXPECT_EQ(ToUtf8(v.binaryExponent), c.binaryExponent);
    EXPECT_EQ(v.freshnessColour, clGreen);
    EXPECT_EQ(ToUtf8(v.freshnessHint), "данные анализа актуальны");
  }
}

TEST(Analysis, BitLayoutOfEachType) {
  // Columns: type, sign bit, highest and lowest exponent bit, highest mantissa bit, integer bit
  // mark. Single's exponent, for example, spans bits 30 to 23, eight bits.
  const std::array<const char*, 6> layouts[] = {{"single", "31", "30", "23", "22", ""},
                                                {"double", "63", "62", "52", "51", ""},
                                                {"extended", "79", "78", "64", "63", "1"}};
  for (const auto& l : layouts) {
    // An all-zero image is enough, as these labels are expected to follow from the type alone.
    const AnalysisView v = AnalyseImage(KindNamed(l[0]), ByteImage{});
    EXPECT_EQ(ToUtf8(v.signBitNumber), l[1]);
    EXPECT_EQ(ToUtf8(v.exponentHighBitNumber), l[2]);
    EXPECT_EQ(ToUtf8(v.exponentLowBitNumber), l[3]);
    EXPECT_EQ(ToUtf8(v.mantissaHighBitNumber), l[4]);
    EXPECT_EQ(ToUtf8(v.integerBitMark), l[5]);
  }
}

TEST(Analysis, BinaryExponentText) {
  EXPECT_EQ(ToUtf8(BinaryExponentText(Single, ValueClass::Norm, 1)), "1");
  EXPECT_EQ(ToUtf8(BinaryExponentText(Single, ValueClass::Norm, 0)), "0");
  EXPECT_EQ(ToUtf8(BinaryExponentText(Single, ValueClass::Norm, -4)), "- 100");
  EXPECT_EQ(ToUtf8(BinaryExponentText(Single, ValueClass::Denorm, -127)), "- 1111111");
  // 16384 is 2^14, a one and fourteen zeros: the digits are not cut to a fixed width.
  EXPECT_EQ(ToUtf8(BinaryExponentText(Extended, ValueClass::Norm, 16384)), "100000000000000");
  // The zero class gives "0" whatever exponent is passed.
  EXPECT_EQ(ToUtf8(BinaryExponentText(Double, ValueClass::Zero, -1023)), "0");
}

// Random patterns of every type: no fault, one class, the bytes past the type's size never
// matter, and the binary mantissa is split after 40 characters.
TEST(Analysis, SweepOfRandomPatterns) {
  // The fixed seed makes a failure repeatable. One generator serves all types in turn, so changing
  // the number of draws for one type changes the patterns of those after it.
  std::mt19937_64 random(20261217);
  for (int kindIndex = 0; kindIndex < X87KindCount; ++kindIndex) {
    const RealKind kind = KindAt(kindIndex);
    for (int i = 0; i < 20000; ++i) {
      ByteImage image = RandomImage(random);
      // Favour the edges: all-zero and all-one exponents and mantissas.
      if (i % 4 == 1) image[ByteSize(kind) - 2] |= 0x80, image[ByteSize(kind) - 1] |= 0x7F;
      // The last two bytes of the type hold the sign and exponent. For single and double this
      // clears the whole exponent and keeps the sign, which yields zeros and denormals.
      if (i % 4 == 2) image[ByteSize(kind) - 2] &= 0x0F, image[ByteSize(kind) - 1] &= 0x80;
      // An index with i % 8 == 3 also has i % 4 == 3, so this never combines with the two edits
      // above.
      if (i % 8 == 3) std::fill(image.begin(), image.begin() + ByteSize(kind) - 2, 0);
      const AnalysisView v = AnalyseImage(kind, image);
      ByteImage other = image;
      // Complementing guarantees that each byte past the type's size differs, which a second
      // random draw would not.
      for (int j = ByteSize(kind); j < MaxByteSize; ++j)
        other[j] = static_cast<std::uint8_t>(~other[j]);
      const AnalysisView w = AnalyseImage(kind, other);
      ASSERT_EQ(ToUtf8(v.binaryMantissa1 + v.binaryMantissa2 + v.fullMantissa + v.exponentField),
                ToUtf8(w.binaryMantissa1 + w.binaryMantissa2 + w.fullMantissa + w.exponentField));
      ASSERT_EQ(v.valueClass, w.valueClass);
      ASSERT_EQ(std::count(v.classColours.begin(), v.classColours.end(), clGreen), 1);
      ASSERT_LE(v.binaryMantissa1.size(), 40u);
      // The second part may be used only once the first is full.
      if (!v.binaryMantissa2.empty()) {
        ASSERT_EQ(v.binaryMantissa1.size(), 40u);
      }
      const bool finite = v.valueClass != ValueClass::NaN && v.valueClass != ValueClass::Inf;
      ASSERT_EQ(v.unbiasedExponentColour.has_value(), finite);
      const std::size_t length = v.binaryMantissa1.size() + v.binaryMantissa2.size();
      if (finite && v.valueClass != ValueClass::Zero) {
        // Extended stores its integer bit among its 64; the other types need one digit more than
        // they store.
        const std::size_t digits = kind == Extended ? 64 : MantissaBits(kind) + 1;
        // The further characters are the comma, the leading 0 of a denormal and the minus sign. A
        // negative double denormal has 53 + 1 + 1 + 1 = 56, split 40 and 16. Zero is left out
        // because it is written briefly as "0,0".
        ASSERT_EQ(length, digits + 1 + (v.valueClass == ValueClass::Denorm) + (v.sign == U"-"));
      }
    }
  }
}

}  // namespace
}  // namespace mantika::test
