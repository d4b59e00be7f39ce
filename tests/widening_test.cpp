/*
 * Checks that widening a stored value to the ten-byte extended image keeps its value and sign
 * exactly, and that a signalling NaN raises EInvalidOp instead.
 */
#include "widening.h"

#include "core_support.h"
#include "errors.h"
#include "real_fields.h"

namespace mantika::test {
namespace {

TEST(Widening, IsExactAndRefusesSignallingNaNs) {
  // The smallest denormal is 2^-149, so its extended exponent field is 16383 - 149 = 16234 = 3F6A,
  // with the integer bit set.
  const std::pair<const char*, const char*> single[] = {
      {"7F 80 00 00", "7F FF 80 00 00 00 00 00 00 00"},
      {"FF 80 00 00", "FF FF 80 00 00 00 00 00 00 00"},
      {"00 00 00 01", "3F 6A 80 00 00 00 00 00 00 00"},  // a denormal becomes normal
      {"80 00 00 00", "80 00 00 00 00 00 00 00 00 00"},
  };
  for (const auto& [bytes, widened] : single) {
    EXPECT_EQ(Hex(WidenImage(Single, Bytes(bytes)), 10), widened) << bytes;
  }
  for (const char* snan : {"7F 80 00 01", "FF BF FF FF", "7F A0 00 00"}) {
    EXPECT_THROW(WidenImage(Single, Bytes(snan)), EInvalidOp) << snan;
  }
  // Here the top fraction bit is set, so the NaN is quiet and passes.
  EXPECT_EQ(DecodeFields(Extended, WidenImage(Single, Bytes("7F C0 00 00"))).exponentField,
            0x7FFFu);
  EXPECT_THROW(WidenImage(Double, Bytes("7F F0 00 00 00 00 00 01")), EInvalidOp);
  // An extended image is handed over as it stands, whatever it holds.
  const ByteImage pseudo = Bytes("7F FF 00 00 00 00 00 00 00 01");
  EXPECT_EQ(WidenImage(Extended, pseudo), pseudo);
}

}  // namespace
}  // namespace mantika::test
