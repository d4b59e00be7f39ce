/*
 * Takes typed decimal text to the bytes of a single, double or extended and back again, with a
 * comma as the decimal mark. The way back starts from the stored image and not from the typed
 * text, so the rounding done by the type shows in the second text. DecimalTextToHex also leaves
 * its result where ValueImage finds it, and the last test watches that shared state across failing
 * calls.
 */
#include "conversions.h"

#include "core_support.h"
#include "module_values_support.h"
#include "decimal_text.h"
#include "errors.h"
#include "hex_codec.h"

namespace mantika::test {
namespace {

using Conversions = ModuleValuesTest;

struct RoundTrip {
  const char* typed;
  const char* type;
  const char* bytes;
  const char* writtenBack;
};

// Typed decimal text, the bytes of its value in the chosen type, and the decimal text the
// way back makes of those bytes.
TEST_F(Conversions, DecimalTextToBytesAndBack) {
  // At most 15 significant digits are written back. So 0,1 as a single, really 0,10000000149...,
  // shows its rounding, while 0,1 as a double does not. Values too small for the type become zero
  // without an error: 1e-46 is under half of the smallest single, about 1,4E-45. 1E-4950 is stored
  // as 3 steps of the smallest extended denormal, yet extended denormals are written as 0.
  const RoundTrip cases[] = {
      {"2,0", "single", "40 00 00 00", "2"},
      {"2,0", "extended", "40 00 80 00 00 00 00 00 00 00", "2"},
      {"0,1", "single", "3D CC CC CD", "0,100000001490116"},
      {"0,1", "double", "3F B9 99 99 99 99 99 9A", "0,1"},
      {"0,1", "extended", "3F FB CC CC CC CC CC CC CC CD", "0,1"},
      {"1E20", "single", "60 AD 78 EC", "1,00000002004088E20"},
      {"1E20", "double", "44 15 AF 1D 78 B5 8C 40", "1E20"},
      {"1E20", "extended", "40 41 AD 78 EB C5 AC 62 00 00", "1E20"},
      {"1E-5", "single", "37 27 C5 AC", "9,99999974737875E-6"},
      {"1E-5", "double", "3E E4 F8 B5 88 E3 68 F1", "1E-5"},
      {"1E-5", "extended", "3F EE A7 C5 AC 47 1B 47 84 23", "1E-5"},
      {"1E-45", "single", "00 00 00 01", "1,40129846432482E-45"},
      {"0,0001", "double", "3F 1A 36 E2 EB 1C 43 2D", "0,0001"},
      {"0,00005", "extended", "3F F0 D1 B7 17 58 E2 19 65 2C", "5E-5"},
      {"123456789012345678", "double", "43 7B 69 B4 BA 63 0F 35", "1,23456789012346E17"},
      {"999999999999999", "double", "43 0C 6B F5 26 33 FF F8", "999999999999999"},
      {"1E15", "double", "43 0C 6B F5 26 34 00 00", "1E15"},
      {"-2,5", "single", "C0 20 00 00", "-2,5"},
      {"3,14159265358979324", "single", "40 49 0F DB", "3,14159274101257"},
      {"-0", "single", "80 00 00 00", "0"},
      {"1e-46", "single", "00 00 00 00", "0"},
      {"1E-4950", "extended", "00 00 00 00 00 00 00 00 00 03", "0"},
      {"99999999999999999", "extended", "40 37 B1 A2 BC 2E C4 FF FF 80", "1E17"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " as " + c.type);
    // A misspelt type name in a row is reported as a failure by KindNamed, which then carries on
    // with Single.
    const RealKind kind = KindNamed(c.type);
    const DecimalToHexResult result = DecimalTextToHex(kind, FromUtf8(c.typed), U',');
    // The window's text ends in a blank, which Hex drops.
    EXPECT_EQ(ToUtf8(result.hexText), std::string(c.bytes) + " ");
    EXPECT_EQ(Hex(result.image, ByteSize(kind)), c.bytes);

    EXPECT_EQ(ToUtf8(ImageToDecimalText(kind, result.image, U',')), c.writtenBack);
  }
}

struct HexCase {
  const char* hex;
  const char* type;
  const char* decimal;  // the decimal box at the end; "EInvalidOp" when the error box shows
};

TEST_F(Conversions, HexPatternsToDecimalText) {
  // Singles and doubles are widened before they are written, extended patterns are taken as they
  // are. That is why the smallest double denormal prints its digits but the smallest extended one
  // prints 0, and why a signalling NaN raises EInvalidOp as a single or double but gives NAN as an
  // extended. INF carries no sign.
  const HexCase cases[] = {
      {"7F 80 00 00", "single", "INF"},
      {"FF 80 00 00", "single", "INF"},
      {"7F C0 00 00", "single", "NAN"},
      {"7F 80 00 01", "single", "EInvalidOp"},
      {"80 00 00 00", "single", "0"},
      {"00 00 00 00 00 00 00 01", "double", "4,94065645841247E-324"},
      {"15 60 00 00 00 00 00 00", "double", "9,96719495109757E-206"},
      {"7F F0 00 00 00 00 00 01", "double", "EInvalidOp"},
      {"00 00 00 00 00 00 00 00 00 01", "extended", "0"},
      {"00 01 80 00 00 00 00 00 00 00", "extended", "3,36210314311209E-4932"},
      {"7F FF 80 00 00 00 00 00 00 00", "extended", "INF"},
      {"7F FF 80 00 00 00 00 00 00 01", "extended", "NAN"},
      {"7F FF 00 00 00 00 00 00 00 01", "extended", "NAN"},
      {"7F FF C0 00 00 00 00 00 00 00", "extended", "NAN"},
      {"3F FF 00 00 00 00 00 00 00 00", "extended", "EInvalidOp"},
      {"3d cc cc cd", "single", "0,100000001490116"},
      {"4 0 0 0 0 0 0 0", "single", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hex) + " as " + c.type);
    const RealKind kind = KindNamed(c.type);
    // Blanks go first, so "4 0 0 0 0 0 0 0" counts as eight digits, exactly the 2 * 4 that a
    // single needs, and no question about the length comes up.
    const HexLengthFit fit = FitHexLength(RemoveBlanks(FromUtf8(c.hex)), ByteSize(kind));
    ASSERT_FALSE(fit.question);
    const HexBytes bytes = HexTextToBytes(kind, fit.fitted);
    EXPECT_TRUE(bytes.badCharacters.empty());
    // A row that expects EInvalidOp fails also when nothing is thrown, because the text written
    // then differs from that word.
    try {
      EXPECT_EQ(ToUtf8(ImageToDecimalText(kind, bytes.image, U',')), c.decimal);
    } catch (const EInvalidOp&) {
      EXPECT_STREQ(c.decimal, "EInvalidOp");
    }
  }
}

TEST_F(Conversions, RejectedDecimalTextsAndOverflowChangeNothing) {
  // Stores a value first, so that a later failing call which overwrote it would be noticed.
  DecimalTextToHex(Single, U"2,0", U',');
  EXPECT_THROW(DecimalTextToHex(Single, U"1.5", U','), EConvertError);
  // 1e39 and 1E309 are both readable as extended values; they overflow only when narrowed, past
  // about 3,4E38 for single and 1,8E308 for double.
  EXPECT_THROW(DecimalTextToHex(Single, U"1e39", U','), EOverflow);
  EXPECT_THROW(DecimalTextToHex(Double, U"1E309", U','), EOverflow);
  EXPECT_EQ(Hex(ValueImage(Single), 4), "40 00 00 00");
  EXPECT_EQ(ValueImage(Double), ByteImage{});
  try {
    // The message itself has no final point; ErrorBoxText adds it.
    DecimalTextToHex(Single, U"Edit1", U',');
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(ToUtf8(ErrorBoxText(e.Message())), "'Edit1' is not a valid floating point value.");
  }
}

}  // namespace
}  // namespace mantika::test
