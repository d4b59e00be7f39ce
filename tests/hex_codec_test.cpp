#include "hex_codec.h"

#include "core_support.h"

namespace mantika::test {
namespace {

using HexCodec = CoreTest;

TEST_F(HexCodec, ByteToHexTakesTheLowEightBitsInUpperCase) {
  const std::pair<int, const char*> cases[] = {{0, "00"},         {10, "0A"}, {255, "FF"},
                                               {256 + 171, "AB"}, {-1, "FF"}, {0x7F, "7F"}};
  for (const auto& [value, hex] : cases) EXPECT_EQ(ToUtf8(ByteToHex(value)), hex) << value;
}

TEST_F(HexCodec, PairsOfEitherCaseGiveTheSameByteWithoutMessages) {
  ScriptedWindow window;
  EXPECT_EQ(HexPairToByte(U'3', U'f', window), 63);
  EXPECT_EQ(HexPairToByte(U'3', U'F', window), 63);
  EXPECT_EQ(HexPairToByte(U'a', U'B', window), 0xAB);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_FALSE(HexError);
}

TEST_F(HexCodec, EveryBadCharacterOfAPairIsReportedLeftFirst) {
  ScriptedWindow window;
  EXPECT_EQ(HexPairToByte(U'g', U'0', window), 0);
  EXPECT_EQ(window.messages, std::vector<std::string>{"плохой символ: \"g\""});
  EXPECT_TRUE(HexError);

  ScriptedWindow two;
  EXPECT_EQ(HexPairToByte(U'g', U'z', two), 0);
  EXPECT_EQ(two.messages,
            (std::vector<std::string>{"плохой символ: \"g\"", "плохой символ: \"z\""}));
}

TEST_F(HexCodec, NonAsciiBadCharactersAreEchoedWhole) {
  ScriptedWindow window;
  HexPairToByte(U'ж', U'😀', window);
  EXPECT_EQ(window.messages,
            (std::vector<std::string>{"плохой символ: \"ж\"", "плохой символ: \"😀\""}));
  // Characters that only look like digits are no digits.
  ScriptedWindow lookalikes;
  HexPairToByte(U'０', U'А', lookalikes);  // full-width zero, Cyrillic A
  EXPECT_EQ(lookalikes.messages.size(), 2u);
}

TEST_F(HexCodec, AfterABadCharacterEveryLaterPairGivesZero) {
  ScriptedWindow window;
  HexPairToByte(U'3', U'F', window);
  EXPECT_EQ(HexPairToByte(U'8', U'G', window), 0);
  EXPECT_EQ(HexPairToByte(U'F', U'F', window), 0);
  EXPECT_EQ(window.messages.size(), 1u);
}

TEST_F(HexCodec, SpacePairs) {
  EXPECT_EQ(ToUtf8(SpacePairs(U"40000000")), "40 00 00 00 ");
  EXPECT_EQ(ToUtf8(SpacePairs(U"000Edit2")), "00 0E di t2 ");
}

struct FitCase {
  const char* text;
  int byteSize;
  int answer;  // 0: no question expected
  const char* question;
  bool result;
  const char* fitted;  // the text afterwards
  const char* shown;   // what the hex box is set to, or null
};

TEST_F(HexCodec, FitHexLength) {
  const char* shortQ = "Строка короткая. Дополнить нулями слева?";
  const char* longQ = "Строка длинная. Укоротить?";
  const FitCase cases[] = {
      {"40000000", 4, 0, nullptr, true, "40000000", nullptr},
      {"zzzzzzzz", 4, 0, nullptr, true, "zzzzzzzz", nullptr},
      {"", 4, IdYes, shortQ, true, "00000000", "00 00 00 00 "},
      {"4", 4, IdYes, shortQ, true, "00000004", "00 00 00 04 "},
      {"4", 4, IdCancel, shortQ, false, "4", nullptr},
      {"4", 4, 7, shortQ, false, "4", nullptr},  // only 6 is consent
      {"400000001", 4, IdYes, longQ, true, "40000000", "40 00 00 00 "},
      {"400000001", 4, IdCancel, longQ, false, "400000001", nullptr},
      {"40000000", 8, IdYes, shortQ, true, "0000000040000000", "00 00 00 00 40 00 00 00 "},
      {"Edit2", 4, IdYes, shortQ, true, "000Edit2", "00 0E di t2 "},
      {"ЖЖЖЖЖЖЖЖЖ", 4, IdYes, longQ, true, "ЖЖЖЖЖЖЖЖ", "ЖЖ ЖЖ ЖЖ ЖЖ "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptedWindow window;
    if (c.answer != 0) window.answers.push_back(c.answer);
    Text text = FromUtf8(c.text);
    EXPECT_EQ(FitHexLength(text, c.byteSize, window), c.result);
    EXPECT_EQ(ToUtf8(text), c.fitted);
    EXPECT_EQ(window.questions,
              c.question ? std::vector<std::string>{c.question} : std::vector<std::string>{});
    EXPECT_EQ(window.hexTexts,
              c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
    EXPECT_TRUE(window.messages.empty());
  }
}

TEST_F(HexCodec, ImageToHexTextWritesTheMostSignificantByteFirst) {
  EXPECT_EQ(ToUtf8(ImageToHexText(Extended, Bytes("40 00 80 00 00 00 00 00 00 00"))),
            "40 00 80 00 00 00 00 00 00 00 ");
  EXPECT_EQ(ToUtf8(ImageToHexText(Single, Bytes("40 00 00 00"))), "40 00 00 00 ");
  // Bytes past the type's size are not written.
  ByteImage image = Bytes("FF FF FF FF FF FF 3D CC CC CD");
  EXPECT_EQ(ToUtf8(ImageToHexText(Single, image)), "3D CC CC CD ");
  EXPECT_EQ(ToUtf8(ImageToHexText(Double, image)), "FF FF FF FF 3D CC CC CD ");
}

TEST_F(HexCodec, RemoveBlanksTakesOnlyCode32) {
  EXPECT_EQ(ToUtf8(RemoveBlanks(U"4 0 0 0 0 0 0 0")), "40000000");
  EXPECT_EQ(ToUtf8(RemoveBlanks(U" 4\t0\u00A00 ")), "4\t0\u00A00");
}

}  // namespace
}  // namespace mantika::test
