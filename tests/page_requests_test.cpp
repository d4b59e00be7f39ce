// The page's requests to the core, natively: the converter boxes as the windows fill them,
// and requests the page never makes well formed.
#include "page_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>

namespace mantika::test {
namespace {

// Puts each argument on its own line, in the order command, type, mark, options, then the input
// last. An empty argument still leaves its line, so a request built here has its four leading
// lines even when the type or the options are blank; text with too few lines has to go to
// AnswerRequest directly.
std::string Ask(const std::string& command, const std::string& type, const std::string& mark,
                const std::string& options, const std::string& input) {
  return AnswerRequest(command + "\n" + type + "\n" + mark + "\n" + options + "\n" + input);
}

// Every row is asked with a comma as the decimal mark, so "0,1" reads as 0.1 and gives 3D CC CC CD
// in single. The last row's extended pattern has a nonzero exponent but a clear integer bit, which
// the x87 rejects as an operand, and so it gives an error instead of a decimal.
TEST(PageRequests, TheConverterBoxesAsTheWindowsFillThem) {
  const struct {
    const char* command;
    const char* type;
    // With "ru" the windows' English messages carry a Russian gloss and their Russian ones carry
    // null; with no option it is the other way round. "refuse" and "fit" stand for the user's
    // answer to the length question: "fit" cuts "3F800000 12" back to 3F 80 00 00, which is 1.
    const char* options;
    const char* input;
    // Compared as one whole string, so the order of the keys, the spacing and the blank after the
    // last byte in "hex" are all part of what is held fixed.
    const char* answer;
  } cases[] = {
      {"window-to-hex", "single", "", "0,1", R"({"hex": "3D CC CC CD ", "error": null})"},
      {"window-to-hex", "single", "", "1E39",
       R"({"hex": null, "error": "Floating point overflow.", "error_code": "overflow", "gloss": null})"},
      // In Russian, the windows' English messages glossed; the bad character's is Russian.
      {"window-to-hex", "single", "ru", "1E39",
       R"({"hex": null, "error": "Floating point overflow.", "error_code": "overflow", "gloss": "Переполнение: число слишком велико для этого типа."})"},
      {"window-to-hex", "double", "ru", "x\x01y",
       R"({"hex": null, "error": "'x\u0001y' is not a valid floating point value.", "error_code": "not_a_number", "gloss": "«x\\x01y» не является числом с плавающей точкой."})"},
      {"window-to-dec", "single", "ru", "3F80000G",
       R"({"question": null, "hex": null, "messages": ["плохой символ: \"G\""], "bad_characters": ["G"], "glosses": [null], "decimal": "Error!", "error": null})"},
      {"window-to-hex", "double", "", "x",
       R"({"hex": null, "error": "'x' is not a valid floating point value.", "error_code": "not_a_number", "gloss": null})"},
      // The length question, and the boxes after each answer.
      {"window-to-dec", "single", "", "3F8",
       R"({"question": "Строка короткая. Дополнить нулями слева?", "question_gloss": "The text is short. Pad it with zeros on the left?"})"},
      {"window-to-dec", "single", "ru", "3F800000 1",
       R"({"question": "Строка длинная. Укоротить?", "question_gloss": null})"},
      {"window-to-dec", "single", "refuse", "3F8",
       R"({"question": null, "hex": null, "decimal": "Terminated by user"})"},
      {"window-to-dec", "single", "fit", "3F800000 12",
       R"({"question": null, "hex": "3F 80 00 00 ", "messages": [], "bad_characters": [], "glosses": [], "decimal": "1", "error": null})"},
      {"window-to-dec", "single", "", "3F80000G",
       R"({"question": null, "hex": null, "messages": ["плохой символ: \"G\""], "bad_characters": ["G"], "glosses": ["Bad character: 'G'."], "decimal": "Error!", "error": null})"},
      {"window-to-dec", "extended", "", "3FFF0000000000000000",
       R"({"question": null, "hex": null, "messages": [], "bad_characters": [], "glosses": [], "decimal": null, "error": "Invalid floating point operation.", "error_code": "invalid_operation", "gloss": null})"},
  };
  // The input is printed on a failure to tell the rows apart; some inputs occur in several rows,
  // and there the options in the printed answer have to be worked out from its gloss.
  for (const auto& c : cases) {
    EXPECT_EQ(Ask(c.command, c.type, ",", c.options, c.input), c.answer) << c.input;
  }
}

// Here a short pattern is an error and raises no question: 7C0 has three digits where half takes
// four, and without "--fit" nothing is padded. The numbers appear both in the sentence and as
// separate keys.
TEST(PageRequests, CommandsAnswerAsTheCommandLine) {
  // The expected text ends in a line feed, which the answers to the window commands above do not
  // have.
  EXPECT_EQ(
      Ask("to-hex", "double", ".", "", "0.1"),
      R"({"input": "0.1", "type": "double", "bytes": "3F B9 99 99 99 99 99 9A", "error": null})"
      "\n");
  EXPECT_EQ(
      Ask("to-dec", "half", ".", "", "7C0"),
      R"x({"input": "7C0", "type": "half", "decimal": null, "exact": null, "error": "3 hex digits given, half )x"
      R"x(takes 4 hex digits (--fit pads or cuts as the window does)", "error_code": "length", )x"
      R"x("given_digits": 3, "takes_digits": 4})x"
      "\n");
  // Without a type, explain is single as on the command line.
  const std::string explain = Ask("explain", "", ".", "", "0.1");
  // One line feed means that explain answers with a single line. The next check uses rfind with
  // position 0, which can match only at the very start, so it is a test of the prefix and leaves
  // the rest of the line free.
  EXPECT_EQ(std::count(explain.begin(), explain.end(), '\n'), 1);
  EXPECT_EQ(explain.rfind(R"({"input": "0.1", "type": "single")", 0), 0u);
  const std::string inspect = Ask("inspect", "", ".", "", "0.1");
  // inspect answers the same input with three lines, and its first line begins with the bytes of
  // 0.1 in single, the type taken when the type line is empty.
  EXPECT_EQ(std::count(inspect.begin(), inspect.end(), '\n'), 3);
  EXPECT_EQ(inspect.rfind(R"({"input": "0.1", "type": "single", "bytes": "3D CC CC CD")", 0), 0u);
  EXPECT_NE(Ask("analyse", "single", ".", "", "3F800000").find(R"("panel": {"type": "single")"),
            std::string::npos);
}

// Each row breaks one thing, and each has its own error code. The byte FF appears twice: as the
// mark it is one byte but no character, giving bad_mark, and as the input it gives not_utf8.
TEST(PageRequests, MalformedRequestsGiveAnErrorObject) {
  const struct {
    // The raw text of a request, not the parts of one, because Ask would supply the missing lines.
    // "inspect\nsingle\n." has only two line feeds, so the options line and the input are absent.
    std::string request;
    const char* answer;
  } cases[] = {
      {"inspect\nsingle\n.",
       R"({"error": "a request has four lines before its input", "error_code": "malformed_request"})"},
      {"",
       R"({"error": "a request has four lines before its input", "error_code": "malformed_request"})"},
      {"inspect\noctuple\n.\n\n1",
       R"({"error": "no type 'octuple'", "error_code": "no_such_type", "name": "octuple"})"},
      {"inspect\nsingle\n..\n\n1",
       R"({"error": "the decimal mark is one character", "error_code": "bad_mark"})"},
      {"inspect\nsingle\n\xff\n\n1",
       R"({"error": "the decimal mark is one character", "error_code": "bad_mark"})"},
      {"frobnicate\nsingle\n.\n\n1",
       R"({"error": "no command 'frobnicate'", "error_code": "no_such_command", "command": "frobnicate"})"},
      {"analyse\n\n.\n\n3F800000",
       R"({"error": "analyse needs a type", "error_code": "type_required", "command": "analyse"})"},
      {"window-to-hex\n\n.\n\n1",
       R"({"error": "window-to-hex needs a type", "error_code": "type_required", "command": "window-to-hex"})"},
      {"window-to-dec\nsingle\n.\n\n\xff",
       R"({"error": "the input is not valid UTF-8", "error_code": "not_utf8"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(AnswerRequest(c.request), c.answer) << c.request;
}

// The special values' bytes against the hardware's own: the largest and smallest values,
// one and the value after it, the infinities and the quiet NaN of float and double (and of
// the x87's long double where the build has it).
template <typename Real>
void ExpectSpecialsOfTheHardware(const std::string& type) {
  // Writes a value's bytes with the most significant first, the order in which the core answers.
  // It walks the memory from the highest index down, which gives that order only on a
  // little-endian machine: 1.0f lies there as 00 00 80 3F and becomes "3F 80 00 00".
  const auto hex = [](Real value) {
    unsigned char bytes[sizeof(Real)];
    std::memcpy(bytes, &value, sizeof value);
    std::string text;
    // Sixty-four significant bits mark the x87 format, whose value fills ten bytes while sizeof
    // counts padding as well, commonly 12 or 16 in all. Starting from sizeof would print the
    // padding in front of the value.
    const int size = std::numeric_limits<Real>::digits == 64 ? 10 : static_cast<int>(sizeof(Real));
    for (int i = size - 1; i >= 0; --i) {
      static const char digits[] = "0123456789ABCDEF";
      text += digits[bytes[i] >> 4];
      text += digits[bytes[i] & 15];
      // No blank follows the last byte, since the closing quote is expected right after it.
      if (i > 0) text += ' ';
    }
    return text;
  };
  using L = std::numeric_limits<Real>;
  // For a floating type L::min() is the smallest positive normal value, not the most negative one,
  // so one step from it towards zero is the largest denormal. Minus zero is made by negating a
  // zero, which sets the sign bit.
  const std::pair<const char*, Real> expected[] = {
      {"plus_zero", Real(0)},
      {"minus_zero", -Real(0)},
      {"smallest_denormal", L::denorm_min()},
      {"largest_denormal", std::nextafter(L::min(), Real(0))},
      {"smallest_normal", L::min()},
      {"one", Real(1)},
      {"after_one", std::nextafter(Real(1), Real(2))},
      {"largest", L::max()},
      {"plus_infinity", L::infinity()},
      {"minus_infinity", -L::infinity()},
      {"quiet_nan", L::quiet_NaN()},
  };
  const std::string answer = Ask("specials", type, ".", "", "");
  for (const auto& [code, value] : expected) {
    // The entry runs up to the quote that closes the bytes, so a longer byte string cannot match
    // by its beginning. What follows the bytes in the same object is left unchecked.
    const std::string entry =
        std::string(R"({"code": ")") + code + R"(", "bytes": ")" + hex(value) + "\"";
    EXPECT_NE(answer.find(entry), std::string::npos) << type << " " << code << ": " << answer;
  }
}

TEST(PageRequests, SpecialValuesAreTheHardwares) {
  ExpectSpecialsOfTheHardware<float>("single");
  ExpectSpecialsOfTheHardware<double>("double");
  // long double differs between platforms: it may be plain double with 53 bits or a quad format
  // with 113. Only the 64-bit significand is compared with "extended".
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    ExpectSpecialsOfTheHardware<long double>("extended");
  }
}

TEST(PageRequests, TheFieldsAndTheBitsOfAPattern) {
  const struct {
    const char* command;
    const char* type;
    const char* options;
    // For compose the input is the sign, the exponent, the integer bit and the fraction in hex: "0
    // 1023 0 8000000000000" sets the top one of 52 fraction bits and gives 1.5. With "unbiased"
    // the exponent is shifted first, so -1023 becomes field 0, a denormal, and 1025 is one past
    // the end. For weight it is a bit number, counted from the lowest bit, and a pattern.
    const char* input;
    const char* answer;
  } cases[] = {
      {"compose", "double", "", "0 1023 0 8000000000000",
       R"({"bytes": "3F F8 00 00 00 00 00 00", "error": null})"},
      {"compose", "double", "unbiased", "1 -1023 0 1",
       R"({"bytes": "80 00 00 00 00 00 00 01", "error": null})"},
      {"compose", "extended", "", "0 16383 1 0",
       R"({"bytes": "3F FF 80 00 00 00 00 00 00 00", "error": null})"},
      {"compose", "double", "unbiased", "0 1025 0 0",
       R"({"error": "The exponent does not fit: without the bias it runs from -1023 to 1024.", "error_code": "field_range", "field": "exponent", "exponent_bits": 11, "fraction_bits": 52, "unbiased": true})"},
      {"compose", "double", "", "0 2048 0 0",
       R"({"error": "The exponent does not fit: the field holds 0 to 2047.", "error_code": "field_range", )"},
      {"compose", "single", "", "0 127 1 0",
       R"({"error": "The integer bit does not fit: it is 0 or 1.", "error_code": "field_range", "field": "integer", "exponent_bits": 8, "fraction_bits": 23, "unbiased": false})"},
      {"compose", "e4m3", "", "0 7 0 8",
       R"({"error": "The fraction does not fit: the fraction has 3 bits (hex digits 0-9, A-F).", "error_code": "field_range", "field": "fraction", "exponent_bits": 4, "fraction_bits": 3, "unbiased": false})"},
      {"compose", "e4m3", "ru", "0 7 0 8",
       R"({"error": "Дробная часть не помещается: в дробной части 3 бита (цифры 0-9, A-F).", )"},
      {"compose", "double", "ru unbiased", "0 1025 0 0",
       R"({"error": "Порядок не помещается: без смещения он от -1023 до 1024.", )"},
      // 1.5 in double: the top fraction bit is worth 2^-1, an exponent bit adds to the field.
      {"weight", "double", "", "51 3FF8000000000000",
       R"({"bit": 51, "field": "fraction", "power": -1, "field_power": null, "exact": "0.5", "quiet": false})"},
      {"weight", "double", "", "53 3FF8000000000000",
       R"({"bit": 53, "field": "exponent", "power": null, "field_power": 1, "exact": null, "quiet": false})"},
      {"weight", "extended", "", "63 00000000000000000001",
       R"({"bit": 63, "field": "integer", "power": -16382, "field_power": null, "exact": ")"},
      {"weight", "single", "", "22 7FC00000",
       R"({"bit": 22, "field": "fraction", "power": null, "field_power": null, "exact": null, "quiet": true})"},
      {"weight", "single", "", "32 7FC00000",
       R"({"error": "no such bit", "error_code": "bad_bit"})"},
      {"steps", "single", "", "abc",
       R"({"error": "'abc' is not a valid floating point value.", "error_code": "not_a_number"})"},
  };
  // An expected answer may be only the beginning, as in the rows that stop after a comma, so the
  // answer is cut to that length before comparing. An answer shorter than expected is left whole
  // by substr and simply fails to match.
  for (const auto& c : cases) {
    const std::string answer = Ask(c.command, c.type, ".", c.options, c.input);
    EXPECT_EQ(answer.substr(0, std::string(c.answer).size()), c.answer)
        << c.command << " " << c.input;
  }
}

TEST(PageRequests, PracticeSetsTheirSolutionsAndVerdicts) {
  // The set by its id and by its choices is the same set; its tasks hold no answer.
  const std::string byId = Ask("practice", "", ".", "", "sb2-7");
  // An id such as sb2-7 already carries the type, the kind, the level and the number, so its type
  // line stays empty. Spelled out as choices, the type moves to the type line and the rest to the
  // input.
  EXPECT_EQ(byId, Ask("practice", "single", ".", "", "to-bytes 2 7"));
  EXPECT_NE(byId.find(R"("set": "sb2-7", "type": "single", "kind": "to-bytes", "level": 2)"),
            std::string::npos)
      << byId;
  EXPECT_EQ(byId.find("\"answer\""), std::string::npos);
  // Finding task 10 and not finding task 11 fixes the length of the set at ten.
  EXPECT_NE(byId.find(R"("task": "sb2-7-10")"), std::string::npos);
  EXPECT_EQ(byId.find(R"("task": "sb2-7-11")"), std::string::npos);
  // The closing quote in the search makes the id end at "d3-0", so zero is accepted as a set's
  // number and kept in the id.
  EXPECT_NE(Ask("practice", "double", ",", "ru", "mixed 3 0").find("\"set\": \"d3-0\""),
            std::string::npos);
  // Made from its choices while a rounding mode is chosen, the set rounds in it; an id keeps
  // its own mode.
  EXPECT_EQ(Ask("practice", "single", ".", "round=zero", "to-bytes 2 7"),
            Ask("practice", "", ".", "round=up", "sb2z-7"));
  EXPECT_NE(Ask("practice", "", ".", "", "sb2z-7").find(R"("set": "sb2z-7")"), std::string::npos);
  // The solution of a task has its answer; the check its verdict in the language asked for.
  const std::string solution = Ask("solution", "", ".", "", "sb2-7-1");
  // The bytes checked below as wrong, 40 99 99 99, are the pattern one step under this answer, and
  // the Russian verdict has to say that something was dropped.
  EXPECT_NE(solution.find(R"("answer": "40 99 99 9A")"), std::string::npos) << solution;
  EXPECT_NE(Ask("check", "", ".", "", "sb2-7-1 40 99 99 9A").find(R"("verdict": "right")"),
            std::string::npos);
  EXPECT_NE(Ask("check", "", ".", "ru", "sb2-7-1 40 99 99 99").find("неверно: отброшено"),
            std::string::npos);
  // Requests that practice or solution must refuse, among them a level 4, a ten-digit set number
  // and a set's id given where solution needs the id of one task. Only the presence of an error
  // code is asked for, not which one.
  for (const auto& [command, type, input] :
       {std::tuple{"practice", "", "sb4-7"}, std::tuple{"practice", "single", "sums 1 7"},
        std::tuple{"practice", "single", "mixed 1 1234567890"},
        std::tuple{"solution", "", "sb2-7"}}) {
    EXPECT_NE(Ask(command, type, ".", "", input).find("\"error_code\""), std::string::npos)
        << input;
  }
}

}  // namespace
}  // namespace mantika::test
