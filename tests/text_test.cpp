#include "text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core_support.h"
#include "small_vector.h"

namespace mantika {
namespace {

// Mostly ASCII with a multi-byte character, a lone continuation byte, a cut sequence or an
// overlong form at random places, so that every offset against an eight-byte step is hit.
constexpr const char* Pieces[] = {
    "é",   "€", "😀", "\x80", "\xC3", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
    "\xFF"};

TEST(Text, Utf8CheckAgreesWithDecodingEachCharacterAndBack) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 200000; ++i) {
    const std::string text = test::RandomText(random, Pieces, 40, 12);
    Text decoded;
    ASSERT_EQ(IsUtf8(text), FromUtf8(text, decoded)) << text;
    // And back: the code points of a valid text are its bytes again.
    if (IsUtf8(text)) {
      ASSERT_EQ(ToUtf8(decoded), text);
    }
  }
}

// What is no character (a surrogate, past U+10FFFF) is written as U+FFFD, beside each length.
TEST(Text, EveryCodePointIsWrittenInItsLength) {
  const Text text = {U'a', 0xE9, 0x20AC, 0x1F600, 0xD800, 0x110000, U'z'};
  EXPECT_EQ(ToUtf8(text), "aé€😀\xEF\xBF\xBD\xEF\xBF\xBDz");
}

TEST(Text, SmallVectorKeepsOrderInPlaceAndPastIt) {
  SmallVector<std::string, 2> list;
  std::vector<std::string> reference;
  for (int i = 0; i < 7; ++i) {
    list.push_back(std::string(20, static_cast<char>('a' + i)));  // beyond a string's own room
    reference.push_back(std::string(20, static_cast<char>('a' + i)));
    const SmallVector<std::string, 2> copy = list;
    SmallVector<std::string, 2> source = list;
    const SmallVector<std::string, 2> moved = std::move(source);
    // Assigned over a list of another size, in place or past it.
    SmallVector<std::string, 2> assigned{std::string(30, 'x')}, moveAssigned = assigned;
    for (int j = 0; j < i % 4; ++j) moveAssigned.push_back(std::string(30, 'y'));
    assigned = copy;
    SmallVector<std::string, 2> again = copy;
    moveAssigned = std::move(again);
    for (const SmallVector<std::string, 2>* held :
         std::initializer_list<const SmallVector<std::string, 2>*>{&list, &copy, &moved, &assigned,
                                                                   &moveAssigned}) {
      ASSERT_EQ(held->size(), reference.size());
      EXPECT_TRUE(std::equal(held->begin(), held->end(), reference.begin()));
    }
  }
}

}  // namespace
}  // namespace mantika
