#include "decimal_box_texts.h"

#include <gtest/gtest.h>

#include "decimal_text.h"
#include "hex_codec.h"
#include "text.h"
#include "widening.h"

namespace mantika::test {
namespace {

// The start text reads back under its own mark (a window that rejects its own start value
// was the fault), and the hint names that mark.
TEST(DecimalBoxTexts, FollowTheMarkInForce) {
  const struct {
    char32_t mark;
    const char* start;
    const char* hint;
  } cases[] = {
      {U',', "2,0", "десятичное число (используйте запятую!!!)"},
      {U'.', "2.0", "десятичное число (используйте точку!!!)"},
      {U'\u066B', "2\u066B0", "десятичное число (используйте \"\u066B\"!!!)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8(StartDecimalText(c.mark)), c.start);
    EXPECT_EQ(ToUtf8(DecimalBoxHint(c.mark)), c.hint);
    const std::optional<ExtendedReal> value = ReadDecimalText(c.start, c.mark);
    ASSERT_TRUE(value.has_value()) << c.start;
    EXPECT_EQ(ImageToHexAscii(Single, NarrowToImage(Single, *value)), "40 00 00 00");
  }
}

}  // namespace
}  // namespace mantika::test
