// The problems' words: every row says its problem in both languages with every name in its
// words filled, whatever the problem carries.
#include <gtest/gtest.h>

#include <random>

#include "core_support.h"
#include "escaped_text.h"
#include "hex_codec.h"
#include "problem.h"
#include "text.h"

namespace mantika {
namespace {

// A problem of the code with every value, quote and note any row may name.
Problem EveryValue(ProblemCode code) {
  // Holds more than any single problem needs, so that the test can build every code the same way.
  // If a row's words come to use a new name, its value has to be added here, or its braces may
  // stay in the text and fail the test below.
  Problem p{code,
            {{"given_digits", std::int64_t{3}},
             {"takes_digits", std::int64_t{8}},
             {"characters", std::vector<std::string>{"G", "z"}},
             {"field", std::string("exponent")},
             {"exponent_bits", std::int64_t{8}},
             {"fraction_bits", std::int64_t{23}},
             {"unbiased", true},
             {"takes", std::int64_t{3}},
             {"column", std::int64_t{4}},
             {"found", std::string("*")},
             {"limit", std::int64_t{40000}},
             {"hex_digits", std::int64_t{8}},
             {"bit_count", std::int64_t{32}},
             {"pattern_bits", std::int64_t{19}},
             {"position", std::int64_t{3}},
             {"name", std::string("octuple")},
             {"command", std::string("analyse")},
             {"task", std::string("s2-7")},
             {"mark", std::string(",")},
             {"other_mark", std::string(".")},
             {"variables", std::int64_t{2}}},
            Single};
  // Quotes are kept apart from the values: they are pieces of text that the words cite, here an
  // input, a character and a list of lengths.
  p.quotes = {{"input", "1,5"}, {"character", "G"}, {"lengths", "single takes 8"}};
  p.notes = {ProblemNote::NanOrInfinity, ProblemNote::OtherMark, ProblemNote::LengthQuestion};
  return p;
}

TEST(ProblemWords, EveryProblemIsSaidInBothLanguagesWithItsNamesFilled) {
  // Runs over the codes by number, which relies on them counting up from zero without gaps to
  // ProblemCodeCount.
  for (int c = 0; c < ProblemCodeCount; ++c) {
    const Problem p = EveryValue(static_cast<ProblemCode>(c));
    const std::string english = ProblemText(p, {Language::English, Language::English});
    const std::string russian = ProblemText(p, {Language::Russian, Language::Russian});
    for (const std::string& text : {english, russian}) {
      // A brace left in the finished text means a name that was never filled in. None of the
      // sample values contains a brace, so a match can come only from the row's own words.
      EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << text;
    }
    // Equal texts would mean that a row has the same words under both languages, as when one is
    // copied and never translated.
    EXPECT_NE(english, russian) << ProblemCodeName(p.code);
    EXPECT_NE(std::string(ProblemCodeName(p.code)), "");
  }
}

// What the page said in its own words before the core said them, and the command line's.
TEST(ProblemWords, CountsAndListsFollowEachLanguage) {
  // The length rows show how the unit is chosen: an odd count, 3, is told in hex digits, while 2
  // and 10 digits are told as 1 and 5 bytes. The Russian rows also hold the form of the noun to
  // its number, as with 3, 5 and 52.
  const struct {
    Problem problem;
    Language language;
    const char* words;
  } cases[] = {
      {{ProblemCode::Length,
        {{"given_digits", std::int64_t{3}}, {"takes_digits", std::int64_t{4}}},
        BFloat16},
       Language::Russian,
       "Дано 3 шестнадцатеричные цифры, bfloat16 занимает 4"},
      {{ProblemCode::Length,
        {{"given_digits", std::int64_t{2}}, {"takes_digits", std::int64_t{8}}},
        Single},
       Language::English,
       "1 byte given, single takes 4"},
      {{ProblemCode::Length,
        {{"given_digits", std::int64_t{10}}, {"takes_digits", std::int64_t{4}}},
        Half},
       Language::Russian,
       "Дано 5 байтов, half занимает 2"},
      {{ProblemCode::BadCharacters, {{"characters", std::vector<std::string>{"G"}}}},
       Language::Russian,
       "Не шестнадцатеричный символ «G»"},
      {{ProblemCode::BadCharacters, {{"characters", std::vector<std::string>{"G", "z"}}}},
       Language::English,
       "bad hex characters 'G', 'z'"},
      {{ProblemCode::FieldRange,
        {{"field", std::string("fraction")},
         {"exponent_bits", std::int64_t{11}},
         {"fraction_bits", std::int64_t{52}},
         {"unbiased", false}}},
       Language::Russian,
       "Дробная часть не помещается: в дробной части 52 бита (цифры 0-9, A-F)."},
      {{ProblemCode::ArgumentCount,
        {{"column", std::int64_t{1}}, {"found", std::string("sqrt")}, {"takes", std::int64_t{1}}}},
       Language::English,
       "column 1: sqrt takes 1 argument"},
      {{ProblemCode::EmptyExpression, {{"column", std::int64_t{1}}}},
       Language::Russian,
       "выражение пусто"},
      {{ProblemCode::ExpectedOperand, {{"column", std::int64_t{4}}}},
       Language::Russian,
       "столбец 4: выражение кончается там, где ожидалось число"},
      // A format of one NaN and no infinity is offered its own classes.
      {{ProblemCode::NotAClass, {}, E4M3},
       Language::English,
       "not a class: zero, denormal, normal or NaN"},
  };
  for (const auto& c : cases) {
    // The second language is the one for the notes; without it only the problem's own words come
    // back.
    EXPECT_EQ(ProblemText(c.problem, {c.language, std::nullopt}), c.words);
  }
}

// The command line's notes follow its output's language; the page asks for none.
TEST(ProblemWords, NotesAreTheCommandLines) {
  Problem p{ProblemCode::NotANumber,
            {{"mark", std::string(".")}, {"other_mark", std::string(",")}}};
  p.quotes = {{"input", "1,5"}};
  p.notes = {ProblemNote::OtherMark};
  // The two languages are independent: the sentence is English while the note in brackets after it
  // is Russian.
  EXPECT_EQ(ProblemText(p, {Language::English, Language::Russian}),
            "'1,5' is not a valid floating point value. (десятичный знак здесь '.'; с --mark , "
            "этот текст читается)");
  // The same problem still carries its note, but with no language for notes it is left out.
  EXPECT_EQ(ProblemText(p, {Language::Russian, std::nullopt}),
            "«1,5» не является числом с плавающей точкой.");
  // The language in which the windows themselves say a problem, and nothing for Length, which the
  // windows do not word. It agrees with the glosses of the page's answers, where the English
  // number error is glossed in Russian and the Russian bad character in English.
  EXPECT_EQ(WindowLanguage(ProblemCode::NotANumber), Language::English);
  EXPECT_EQ(WindowLanguage(ProblemCode::BadCharacter), Language::Russian);
  EXPECT_EQ(WindowLanguage(ProblemCode::Length), std::nullopt);
  // The windows' length questions are their own words, in Russian.
  EXPECT_EQ(ProblemText({ProblemCode::ShortText, {}}, {Language::Russian, std::nullopt}),
            ToUtf8(ShortTextQuestion));
  EXPECT_EQ(ProblemText({ProblemCode::LongText, {}}, {Language::Russian, std::nullopt}),
            ToUtf8(LongTextQuestion));
  EXPECT_EQ(WindowLanguage(ProblemCode::LongText), Language::Russian);
}

// An input as an error line quotes it, character by character: printable characters as they
// are, anything else as the hex of its byte, cut after `shown` characters.
std::string EscapedOneByOne(std::string_view bytes, std::size_t shown) {
  std::string echo;
  std::size_t i = 0;
  // A limit of zero means no limit. The count goes up once per character or escaped byte, not per
  // byte of input, so a four-byte character counts as one.
  for (std::size_t count = 0; i < bytes.size() && (shown == 0 || count < shown); ++count) {
    const std::size_t from = i;
    char32_t ch;
    // After a failed decoding only one byte is consumed and ch is set to 0, which sends it to the
    // escaping branch. The bytes E2 82 of a cut-off character thus become \xE2\x82, each counted
    // separately.
    if (!DecodeUtf8(bytes, i, ch)) i = from + 1, ch = 0;
    if (ch < 0x20 || ch == 0x7F) {
      static const char digits[] = "0123456789ABCDEF";
      const auto b = static_cast<unsigned char>(bytes[from]);
      echo += std::string("\\x") + digits[b >> 4] + digits[b & 15];
    } else {
      echo += bytes.substr(from, i - from);
    }
  }
  // The ellipsis appears only if input is left over: a text of exactly 40 characters with a limit
  // of 40 has none.
  return i < bytes.size() ? echo + "…" : echo;
}

TEST(ProblemWords, AQuotedInputIsItsCharactersEscapedOneByOne) {
  // Whole characters of two and four bytes, a stray continuation byte, a character missing its
  // last byte, and controls. Neighbours can join up: E2 82 followed by 80 is a valid character and
  // must be kept as it is.
  static const char* const pieces[] = {"é", "😀", "\x80", "\xE2\x82", "\t", "\x7F", "\x01"};
  std::mt19937_64 random(5);
  for (int i = 0; i < 100000; ++i) {
    const std::string text = test::RandomText(random, pieces, 60, 16);
    // Each text is tried both unlimited and cut at 40, so that the escaping and the cutting are
    // both compared with the slow reference.
    for (const std::size_t shown : {std::size_t{0}, std::size_t{40}}) {
      ASSERT_EQ(EscapedText(text, shown), EscapedOneByOne(text, shown)) << text;
    }
  }
}

}  // namespace
}  // namespace mantika
