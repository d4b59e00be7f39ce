/*
 * Stores numbers in the variables kept for the x87 kinds and compares their bytes, with the
 * fixture's reset before each test so that nothing one test stores reaches the next.
 */
#include "module_values.h"

#include "core_support.h"
#include "module_values_support.h"
#include "errors.h"
#include "extended_support.h"
#include "real_bits.h"
#include "real_fields.h"

namespace mantika::test {
namespace {

using ModuleValues = ModuleValuesTest;

TEST_F(ModuleValues, ZeroAtStart) {
  for (int k = 0; k < X87KindCount; ++k) {
    EXPECT_EQ(ValueImage(KindAt(k)), ByteImage{}) << k;
  }
  EXPECT_FALSE(HexError);
}

TEST_F(ModuleValues, StoringRoundsToTheTypeAndOverflowLeavesTheVariableUnchanged) {
  StoreValue(Single, X(2.0L));
  StoreValue(Double, X(0.1L));
  EXPECT_EQ(Hex(ValueImage(Single), 4), "40 00 00 00");
  EXPECT_EQ(Hex(ValueImage(Double), 8), "3F B9 99 99 99 99 99 9A");

  EXPECT_THROW(StoreValue(Single, X(1e39L)), EOverflow);
  // Negative overflow counts by magnitude: 3.5e38 is just past Single's largest, about
  // 3.4028235e38.
  EXPECT_THROW(StoreValue(Single, X(-3.5e38L)), EOverflow);
  EXPECT_THROW(StoreValue(Double, X(1e309L)), EOverflow);
  // The bytes from before the throws must still be there, so a store that wrote first and checked
  // afterwards would fail here.
  EXPECT_EQ(Hex(ValueImage(Single), 4), "40 00 00 00");
  EXPECT_EQ(Hex(ValueImage(Double), 8), "3F B9 99 99 99 99 99 9A");

  // Just below the overflow threshold rounds to the largest finite value; tiny values go to
  // denormals and zero without error.
  StoreValue(Single, X(3.4028235e38L));
  EXPECT_EQ(Hex(ValueImage(Single), 4), "7F 7F FF FF");
  StoreValue(Single, X(1e-46L));
  // 1e-46 is under half the smallest denormal, about 1.4e-45, so it rounds to zero.
  EXPECT_EQ(Hex(ValueImage(Single), 4), "00 00 00 00");
  StoreValue(Single, X(1e-40L));
  // 1e-40 / 2^-149 is about 71362, which is hex 116C2.
  EXPECT_EQ(Hex(ValueImage(Single), 4), "00 01 16 C2");
  StoreValue(Extended, X(1e4000L));
  EXPECT_EQ(ValueImage(Extended), ExtendedImage(X(1e4000L)));
}

}  // namespace
}  // namespace mantika::test
