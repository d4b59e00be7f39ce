/*
 * Checks how a number format's bytes split into sign, exponent field, fraction and integer bit,
 * and how those fields are classed. Fixed byte patterns pin each field's place, and random images
 * then go through decoding and encoding to show that no bit is lost. The class tests build on
 * decoding: they hand the fields to ClassOf, and the last one gathers the classes it meets to hold
 * against ClassesOf.
 */
#include "real_fields.h"

#include <random>

#include "core_support.h"
#include "real_class.h"

namespace mantika::test {
namespace {

struct FieldCase {
  const char* type;
  const char* bytes;
  RealFields fields;
};

TEST(RealFields, DecodesEachFieldAtItsPlace) {
  // For example BD CC CC CD: the top bit is the sign, the next eight bits are 0x7B and the low 23
  // are 0x4CCCCD. The integer bit is true only in extended rows, where it is stored; single and
  // double rows expect false.
  const FieldCase cases[] = {
      {"single", "40 00 00 00", {false, 0x80, 0, false}},
      {"single", "BD CC CC CD", {true, 0x7B, 0x4CCCCD, false}},
      {"single", "7F 80 00 01", {false, 0xFF, 1, false}},
      {"single", "00 7F FF FF", {false, 0, 0x7FFFFF, false}},
      {"double", "3F B9 99 99 99 99 99 9A", {false, 0x3FB, 0x999999999999A, false}},
      {"double", "80 00 00 00 00 00 00 01", {true, 0, 1, false}},
      {"double", "FF F0 00 00 00 00 00 00", {true, 0x7FF, 0, false}},
      {"extended", "40 00 80 00 00 00 00 00 00 00", {false, 0x4000, 0, true}},
      {"extended", "BF FB CC CC CC CC CC CC CC CD", {true, 0x3FFB, 0x4CCCCCCCCCCCCCCD, true}},
      {"extended", "3F FF 00 00 00 00 00 00 00 00", {false, 0x3FFF, 0, false}},  // unnormal
      {"extended", "7F FF C0 00 00 00 00 00 00 01", {false, 0x7FFF, 0x4000000000000001, true}},
      {"extended", "00 00 80 00 00 00 00 00 00 00", {false, 0, 0, true}},  // pseudo-denormal
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bytes) + " as " + c.type);
    const RealKind kind = KindNamed(c.type);
    EXPECT_EQ(DecodeFields(kind, Bytes(c.bytes)), c.fields);
    EXPECT_EQ(Hex(EncodeFields(kind, c.fields), ByteSize(kind)), c.bytes);
  }
  // Extended's integer bit goes in at bit 63, above the fraction; single gives the bare fraction,
  // with no hidden bit added.
  EXPECT_EQ(MantissaField(Extended, {false, 0x4000, 5, true}), 0x8000000000000005u);
  EXPECT_EQ(MantissaField(Single, {false, 0x80, 5, false}), 5u);
}

TEST(RealFields, EncodingTheDecodedFieldsGivesTheBytesBack) {
  std::mt19937_64 random(20261217);
  for (int k = 0; k < RealKindCount; ++k) {
    const auto kind = KindAt(k);
    for (int n = 0; n < 20000; ++n) {
      ByteImage image = RandomImage(random);
      for (int i = ByteSize(kind); i < MaxByteSize; ++i) image[i] = 0;  // encoding leaves them 0
      ASSERT_EQ(EncodeFields(kind, DecodeFields(kind, image)), image)
          << ImageToHexAscii(kind, image);
    }
  }
}

TEST(RealFields, SignallingNaNs) {
  // Signalling means an all-ones exponent, a fraction that is not zero and its top bit clear: 7F
  // A0 00 00 has fraction 0x200000, below the top bit 0x400000.
  const std::pair<const char*, bool> single[] = {
      {"7F 80 00 01", true},  {"FF BF FF FF", true},  {"7F A0 00 00", true},
      {"7F 80 00 00", false}, {"7F C0 00 00", false}, {"7F 7F FF FF", false},
  };
  for (const auto& [bytes, signalling] : single) {
    EXPECT_EQ(ClassOf(Single, DecodeFields(Single, Bytes(bytes))) == RealClass::SignallingNaN,
              signalling)
        << bytes;
  }
  EXPECT_EQ(ClassOf(Double, DecodeFields(Double, Bytes("7F F0 00 00 00 00 00 01"))),
            RealClass::SignallingNaN);
  EXPECT_EQ(ClassOf(Double, DecodeFields(Double, Bytes("7F F8 00 00 00 00 00 00"))),
            RealClass::QuietNaN);
}

}  // namespace
}  // namespace mantika::test

namespace mantika::test {
namespace {

// A format's classes are those its patterns fall in: every pattern of the formats of up to 16
// bits, and of the wider ones every pattern of random fields with the exponent field at its
// ends and the integer bit either way.
TEST(RealFields, AFormatsClassesAreThoseItsPatternsFallIn) {
  std::mt19937_64 random(11);
  for (int k = 0; k < RealKindCount; ++k) {
    const auto kind = KindAt(k);
    // Indexed by class, so PseudoNaN must stay the greatest value of RealClass.
    std::vector<bool> seen(static_cast<std::size_t>(RealClass::PseudoNaN) + 1, false);
    if (BitCount(kind) <= 16) {
      for (std::uint32_t bits = 0; bits < (1u << BitCount(kind)); ++bits) {
        ByteImage image{};
        image[0] = static_cast<std::uint8_t>(bits);
        image[1] = static_cast<std::uint8_t>(bits >> 8);
        seen[static_cast<std::size_t>(ClassOf(kind, DecodeFields(kind, image)))] = true;
      }
    } else {
      const auto allOnes = static_cast<std::uint32_t>(AllOnesExponent(kind));
      for (int i = 0; i < 4096; ++i) {
        RealFields f;
        f.sign = random() & 1;
        const std::uint32_t pick = static_cast<std::uint32_t>(random() % 4);
        // A quarter zero, a quarter all ones, the rest from 1 to allOnes - 1.
        f.exponentField = pick == 0 ? 0 : pick == 1 ? allOnes : 1 + random() % (allOnes - 1);
        // Zero one time in three. Quad's fraction is wider than one 64-bit draw, so only the next
        // step can set its top bit; that bit parts quiet from signalling NaNs.
        f.fraction = (random() % 3 == 0 ? 0 : random() | U128{1} << 63) &
                     ((U128{1} << std::min(FractionBits(kind), 64)) - 1);
        if (random() % 2) f.fraction |= U128{1} << (FractionBits(kind) - 1);
        f.integerBit = !HasHiddenBit(kind) && (random() & 1);
        seen[static_cast<std::size_t>(ClassOf(kind, f))] = true;
      }
    }
    std::vector<RealClass> fallen;
    for (std::size_t c = 0; c < seen.size(); ++c) {
      if (seen[c]) fallen.push_back(static_cast<RealClass>(c));
    }
    // Fails both for a class met but not listed and for one listed but never met; ClassesOf must
    // list in RealClass order.
    EXPECT_EQ(ClassesOf(kind), fallen) << TypeName(kind);
  }
}

}  // namespace
}  // namespace mantika::test
