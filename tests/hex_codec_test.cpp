#include "hex_codec.h"

#include "core_support.h"

namespace mantika::test {
namespace {

TEST(HexCodec, ByteToHexTakesTheLowEightBitsInUpperCase) {
  const std::pair<int, const char*> cases[] = {{0, "00"},         {10, "0A"}, {255, "FF"},
                                               {256 + 171, "AB"}, {-1, "FF"}, {0x7F, "7F"}};
  for (const auto& [value, hex] : cases) EXPECT_EQ(ToUtf8(ByteToHex(value)), hex) << value;
}

std::vector<std::string> Utf8(const std::vector<char32_t>& characters) {
  std::vector<std::string> texts;
  for (char32_t ch : characters) texts.push_back(ToUtf8(Text(1, ch)));
  return texts;
}

struct BytesCase {
  const char* fitted;
  const char* bytes;             // most significant first
  std::vector<std::string> bad;  // the bad characters in order
};

TEST(HexCodec, FittedTextToBytes) {
  const BytesCase cases[] = {
      {"3f3FaB00", "3F 3F AB 00", {}},            // either case, no bad character
      {"g0000000", "00 00 00 00", {"g"}},         // the pair of a bad character gives 0
      {"gz000000", "00 00 00 00", {"g", "z"}},    // both of a pair are listed, left first
      {"3F8GFFFF", "3F 00 00 00", {"G"}},         // and every later pair gives 0
      {"3F8G0z00", "3F 00 00 00", {"G", "z"}},    // later bad characters are still listed
      {"4ж00000😀", "00 00 00 00", {"ж", "😀"}},    // non-ASCII characters stand whole
      {"０0А00000", "00 00 00 00", {"０", "А"}},  // look-alikes are no digits
      {"000Edit2", "00 0E 00 00", {"i", "t"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fitted);
    const HexBytes bytes = HexTextToBytes(Single, FromUtf8(c.fitted));
    EXPECT_EQ(Hex(bytes.image, 4), c.bytes);
    EXPECT_EQ(Utf8(bytes.badCharacters), c.bad);
  }
  const HexBytes extended = HexTextToBytes(Extended, U"400080000000000000aa");
  EXPECT_EQ(Hex(extended.image, 10), "40 00 80 00 00 00 00 00 00 AA");
  EXPECT_EQ(ToUtf8(BadCharacterMessage(U'g')), "плохой символ: \"g\"");
}

TEST(HexCodec, SpacePairs) {
  EXPECT_EQ(ToUtf8(SpacePairs(U"40000000")), "40 00 00 00 ");
  EXPECT_EQ(ToUtf8(SpacePairs(U"000Edit2")), "00 0E di t2 ");
}

struct FitCase {
  const char* text;
  int byteSize;
  const char* question;  // null: none needed
  const char* fitted;    // the text to read, after Yes where a question is needed
};

TEST(HexCodec, FitHexLength) {
  const char* shortQ = "Строка короткая. Дополнить нулями слева?";
  const char* longQ = "Строка длинная. Укоротить?";
  const FitCase cases[] = {
      {"40000000", 4, nullptr, "40000000"},
      {"zzzzzzzz", 4, nullptr, "zzzzzzzz"},  // the right length never asks
      {"", 4, shortQ, "00000000"},
      {"4", 4, shortQ, "00000004"},
      {"400000001", 4, longQ, "40000000"},
      {"40000000", 8, shortQ, "0000000040000000"},
      {"Edit2", 4, shortQ, "000Edit2"},
      {"ЖЖЖЖЖЖЖЖЖ", 4, longQ, "ЖЖЖЖЖЖЖЖ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const HexLengthFit fit = FitHexLength(FromUtf8(c.text), c.byteSize);
    EXPECT_EQ(fit.question ? ToUtf8(*fit.question) : "", c.question ? c.question : "");
    EXPECT_EQ(ToUtf8(fit.fitted), c.fitted);
  }
}

TEST(HexCodec, ImageToHexTextWritesTheMostSignificantByteFirst) {
  EXPECT_EQ(ToUtf8(ImageToHexText(Extended, Bytes("40 00 80 00 00 00 00 00 00 00"))),
            "40 00 80 00 00 00 00 00 00 00 ");
  EXPECT_EQ(ToUtf8(ImageToHexText(Single, Bytes("40 00 00 00"))), "40 00 00 00 ");
  // Bytes past the type's size are not written.
  ByteImage image = Bytes("FF FF FF FF FF FF 3D CC CC CD");
  EXPECT_EQ(ToUtf8(ImageToHexText(Single, image)), "3D CC CC CD ");
  EXPECT_EQ(ToUtf8(ImageToHexText(Double, image)), "FF FF FF FF 3D CC CC CD ");
}

TEST(HexCodec, RemoveBlanksTakesOnlyCode32) {
  EXPECT_EQ(ToUtf8(RemoveBlanks(U"4 0 0 0 0 0 0 0")), "40000000");
  EXPECT_EQ(ToUtf8(RemoveBlanks(U" 4\t0\u00A00 ")), "4\t0\u00A00");
}

}  // namespace
}  // namespace mantika::test
