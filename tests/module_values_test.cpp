#include "module_values.h"

#include "core_support.h"
#include "errors.h"
#include "extended_support.h"
#include "real_bits.h"
#include "real_fields.h"

namespace mantika::test {
namespace {

using ModuleValues = CoreTest;

TEST_F(ModuleValues, ZeroAtStart) {
  for (int k = 0; k < RealKindCount; ++k) {
    EXPECT_EQ(ValueImage(static_cast<RealKind>(k)), ByteImage{}) << k;
  }
  EXPECT_FALSE(HexError);
}

TEST_F(ModuleValues, StoringRoundsToTheTypeAndOverflowLeavesTheVariableUnchanged) {
  StoreValue(Single, X(2.0L));
  StoreValue(Double, X(0.1L));
  EXPECT_EQ(Hex(ValueImage(Single), 4), "40 00 00 00");
  EXPECT_EQ(Hex(ValueImage(Double), 8), "3F B9 99 99 99 99 99 9A");

  EXPECT_THROW(StoreValue(Single, X(1e39L)), EOverflow);
  EXPECT_THROW(StoreValue(Single, X(-3.5e38L)), EOverflow);
  EXPECT_THROW(StoreValue(Double, X(1e309L)), EOverflow);
  EXPECT_EQ(Hex(ValueImage(Single), 4), "40 00 00 00");
  EXPECT_EQ(Hex(ValueImage(Double), 8), "3F B9 99 99 99 99 99 9A");

  // Just below the overflow threshold rounds to the largest finite value; tiny values go to
  // denormals and zero without error.
  StoreValue(Single, X(3.4028235e38L));
  EXPECT_EQ(Hex(ValueImage(Single), 4), "7F 7F FF FF");
  StoreValue(Single, X(1e-46L));
  EXPECT_EQ(Hex(ValueImage(Single), 4), "00 00 00 00");
  StoreValue(Single, X(1e-40L));
  EXPECT_EQ(Hex(ValueImage(Single), 4), "00 01 16 C2");
  StoreValue(Extended, X(1e4000L));
  EXPECT_EQ(ValueImage(Extended), ExtendedImage(X(1e4000L)));
}

TEST_F(ModuleValues, WideningIsExactAndRefusesSignallingNaNs) {
  const std::pair<const char*, const char*> single[] = {
      {"7F 80 00 00", "7F FF 80 00 00 00 00 00 00 00"},
      {"FF 80 00 00", "FF FF 80 00 00 00 00 00 00 00"},
      {"00 00 00 01", "3F 6A 80 00 00 00 00 00 00 00"},  // a denormal becomes normal
      {"80 00 00 00", "80 00 00 00 00 00 00 00 00 00"},
  };
  for (const auto& [bytes, widened] : single) {
    const ByteImage image = Bytes(bytes);
    for (int i = 0; i < 4; ++i) WriteValueByte(Single, i, image[i]);
    EXPECT_EQ(Hex(WidenedValue(Single), 10), widened) << bytes;
  }
  for (const char* snan : {"7F 80 00 01", "FF BF FF FF", "7F A0 00 00"}) {
    const ByteImage image = Bytes(snan);
    for (int i = 0; i < 4; ++i) WriteValueByte(Single, i, image[i]);
    EXPECT_THROW(WidenedValue(Single), EInvalidOp) << snan;
  }
  const ByteImage quiet = Bytes("7F C0 00 00");
  for (int i = 0; i < 4; ++i) WriteValueByte(Single, i, quiet[i]);
  EXPECT_EQ(DecodeFields(Extended, WidenedValue(Single)).exponentField, 0x7FFFu);

  const ByteImage doubleSnan = Bytes("7F F0 00 00 00 00 00 01");
  for (int i = 0; i < 8; ++i) WriteValueByte(Double, i, doubleSnan[i]);
  EXPECT_THROW(WidenedValue(Double), EInvalidOp);
  // The extended variable is handed over as it stands, whatever it holds.
  const ByteImage pseudo = Bytes("7F FF 00 00 00 00 00 00 00 01");
  for (int i = 0; i < 10; ++i) WriteValueByte(Extended, i, pseudo[i]);
  EXPECT_EQ(WidenedValue(Extended), pseudo);
}

}  // namespace
}  // namespace mantika::test
