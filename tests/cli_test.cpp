#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <regex>

#include "process_support.h"

namespace mantika::test {
namespace {

Outcome Mantika(const std::vector<std::string>& args, const std::string& input = "") {
  return RunProcess(MANTIKA_CLI, input, Output::Pipe, Input::Pipe, args);
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override { SetEnvironment("LC_ALL", "ru_RU.UTF-8"); }
  void TearDown() override { UnsetEnvironment("LC_ALL"); }
};

TEST_F(Cli, ToHexFromOperandsAndLines) {
  Outcome o = Mantika({"to-hex", "--type", "single", "2,0", "-2,5", "1.5", "1e39"});
  EXPECT_EQ(o.out,
            "40 00 00 00\nC0 20 00 00\n"
            "error: '1.5' is not a valid floating point value. (the decimal mark here is ','; "
            "with --mark . this text reads)\n"
            "error: Floating point overflow.\n");
  EXPECT_EQ(o.exitCode, 1);

  o = Mantika({"to-hex", "--type", "extended"}, "2,0\r\n1E-4950\n0,1");
  EXPECT_EQ(o.out,
            "40 00 80 00 00 00 00 00 00 00\n00 00 00 00 00 00 00 00 00 03\n"
            "3F FB CC CC CC CC CC CC CC CD\n");
  EXPECT_EQ(o.exitCode, 0);
}

// Formats given by their widths and the named ones beyond the eight, through every command
// that takes a type; a textbook's examples worked by hand.
TEST_F(Cli, AnyFormatByItsWidths) {
  const struct {
    std::vector<std::string> args;
    std::string out;
    int exitCode;
  } cases[] = {
      // 0.3 lies between 0.28125 and 0.3125 in 1 + 4 + 3 bits, bias 7: the nearer is 0 0101 010.
      {{"to-hex", "--type", "e4m3-ieee", "--mark", ".", "0.3"}, "2A\n", 0},
      {{"to-hex", "--type", "E4M3-IEEE-B7", "--mark", ".", "0.3"}, "2A\n", 0},
      // TF32's 19 bits in three bytes: single's top 19 bits, rounded.
      {{"to-hex", "--type", "tf32", "--mark", ".", "0.3"}, "01 F4 CD\n", 0},
      {{"to-dec", "--type", "tf32", "07 FF FF", "0F FF FF"},
       "NAN\nerror: tf32 has 19 bits; the pattern sets a bit above them\n",
       1},
      // A format of numbers alone saturates; fnuz has no -0.
      {{"to-hex", "--type", "e2m1", "--", "1e10", "-7", "0,3"}, "07\n0F\n01\n", 0},
      {{"to-hex", "--type", "e4m3fnuz", "--", "-0", "1e10"}, "00\n80\n", 0},
      {{"to-hex", "--type", "e4m3fnuz", "--round", "zero", "1e10"}, "7F\n", 0},
      {{"calc", "--type", "e2m1", "sqrt(-1)"}, "error: column 1: e2m1 has no NaN\n", 1},
      // The OCP MX scale: powers of two from 2^-127, no zero, no sign; 0.3 is nearer 0.25.
      {{"to-hex", "--type", "e8m0", "--mark", ".", "1", "0.3", "1e-50", "1e39"},
       "7F\n7D\n00\nFF\n",
       0},
      {{"to-hex", "--type", "e8m0", "--", "0", "-1"},
       "error: e8m0 is a scale of powers of two: it holds no zero and no negative number\n"
       "error: e8m0 is a scale of powers of two: it holds no zero and no negative number\n",
       1},
      // Nor inside a cast: 1 - 2 in e8m0 has no pattern (it read as its NaN).
      {{"calc", "--type", "single", "e8m0(1-2)"},
       "error: e8m0 is a scale of powers of two: it is read, inspected and listed, not computed "
       "in\n",
       1},
      {{"calc", "--type", "e8m0", "1+1"},
       "error: e8m0 is a scale of powers of two: it is read, inspected and listed, not computed "
       "in\n",
       1},
      {{"table", "--type", "e8m23-ieee"},
       "error: a table lists formats of up to 16 bits; "
       "e8m23-ieee has 32\n",
       1},
  };
  for (const auto& c : cases) {
    const Outcome o = Mantika(c.args);
    EXPECT_EQ(o.out, c.out) << c.args[2];
    EXPECT_EQ(o.exitCode, c.exitCode) << c.args[2];
  }

  // The refusal's values beside the inspection's keys, none twice (its "bits" is the pattern's).
  const Outcome beyond = Mantika({"inspect", "--type", "tf32", "--json", "--hex", "0FFFFF"});
  EXPECT_NE(beyond.out.find("\"error_code\": \"bits_beyond\", \"pattern_bits\": 19"),
            std::string::npos)
      << beyond.out;
  EXPECT_EQ(beyond.out.find("\"bits\":"), beyond.out.rfind("\"bits\":"));

  const Outcome wide = Mantika({"to-hex", "--type", "e16m3-ieee", "1"});
  EXPECT_EQ(wide.exitCode, 2);
  EXPECT_NE(wide.err.find("takes X from 1 to 15 exponent bits, Y from 0 to 112"),
            std::string::npos);

  // The textbook's 8-bit format: 256 patterns, largest 240, 14 NaNs.
  const Outcome table = Mantika({"table", "--type", "e4m3-ieee", "--mark", ".", "--lang", "en"});
  EXPECT_EQ(table.exitCode, 0);
  EXPECT_EQ(table.out.substr(0, table.out.find('\n')),
            "e4m3-ieee: 256 patterns, V = M × 2^E, bias 7");
  EXPECT_NE(table.out.find("\n0A     0 0001 010  1   -6  0.015625  0.25   1.25   5/256    "
                           "0.01953125    normal\n"),
            std::string::npos);
  EXPECT_NE(table.out.find("\nbias 7, smallest denormal 0.001953125, smallest normal "
                           "0.015625, largest finite 240; 240 finite, 2 infinite, 14 NaN "
                           "patterns; 8 values in [1, 2)\n"),
            std::string::npos);
  const Outcome csv = Mantika({"table", "--type", "e2m1", "--csv"});
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n', csv.out.find('\n') + 1) + 1),
            "bytes,bits,e,E,2^E,f,M,V,V decimal,class\n00,0 00 0,0,0,1,0,0,0,0,zero\n");
  EXPECT_EQ(Mantika({"table", "--type", "e2m1", "--csv", "--json"}).exitCode, 2);
  const Outcome json = Mantika({"table", "--type", "e2m1", "--json"});
  EXPECT_NE(json.out.find("{\"type\": \"e2m1\", \"bias\": 1, \"smallest_denormal\": \"0.5\", "
                          "\"smallest_normal\": \"1\", \"largest\": \"6\", \"finite\": 16"),
            std::string::npos);
}

// An MXFP4 block worked by hand: max |x| = 3.1 lies in [2^1, 2^2), e2m1's largest normal is
// 6 = 1.5 × 2^2, so the scale is 2^(1 - 2); 0.3 / 2^-1 = 0.6 is nearest 0.5, -2.4 nearest -2,
// 6.2 nearest 6, 0.1 nearest 0.
TEST_F(Cli, QuantizeBlocks) {
  const Outcome o = Mantika({"quantize", "--type", "e2m1", "--block", "4", "--mark", ".", "--lang",
                             "en", "0.3", "-1.2", "3.1", "0.05", "7"});
  EXPECT_EQ(o.exitCode, 0);
  EXPECT_EQ(o.out.substr(0, o.out.find("e2m1, block 2")),
            "e2m1, block 1 of 2 (4 numbers): the largest |x| is 3.1, 2^1 ≤ |x| < 2^2; e2m1's "
            "largest normal has exponent 2: scale 2^(1 − 2) = 2^-1 (e8m0 7E)\n"
            "  x     x / 2^-1  stored  element  value  error\n"
            "  0.3   0.6       01      0.5      0.25   -0.05\n"
            "  -1.2  -2.4      0C      -2       -1     0.2\n"
            "  3.1   6.2       07      6        3      -0.1\n"
            "  0.05  0.1       00      0        0      -0.05\n"
            "  largest |error| 0.2, mean |error| 0.1\n");
  // 7 alone: the scale 2^0, and 7 rounds to 8, past 6: clamped.
  EXPECT_NE(o.out.find("  7  7        07      6 (clamped)  6      -1\n"), std::string::npos)
      << o.out;
  // Numbers from standard input, across lines; one JSON object a block.
  const Outcome json =
      Mantika({"quantize", "--type", "e4m3", "--json", "--block", "2"}, "500 1\nnan\n");
  EXPECT_EQ(Lines(json.out).size(), 2u);
  EXPECT_NE(json.out.find("\"scale\": null, \"scale_bytes\": \"FF\""), std::string::npos);
  EXPECT_NE(json.out.find("\"input\": \"500\", \"scaled\": \"500\", \"bytes\": \"7E\", "
                          "\"element\": \"448\""),
            std::string::npos);
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  } refused[] = {
      {{"quantize", "--type", "half", "1"},
       2,
       "quantize's --type must be e2m1, e2m3, e3m2, e4m3 or e5m2"},
      {{"quantize", "--type", "e2m1", "--block", "1000000", "1"},
       2,
       "--block must be a whole number from 1 to 1024"},
  };
  for (const auto& r : refused) {
    const Outcome bad = Mantika(r.args);
    EXPECT_EQ(bad.exitCode, r.exitCode);
    EXPECT_NE(bad.err.find(r.err), std::string::npos) << bad.err;
  }
  const Outcome word = Mantika({"quantize", "--type", "e2m1", "1", "x"});
  EXPECT_EQ(word.exitCode, 1);
  EXPECT_EQ(word.out, "error: 'x' (number 2) is no decimal number, nan or inf\n");
}

TEST_F(Cli, TheMarkComesFromTheLocaleUnlessGiven) {
  EXPECT_EQ(Mantika({"to-hex", "--type", "double", "--mark", ".", "0.1"}).out,
            "3F B9 99 99 99 99 99 9A\n");
#ifdef _WIN32
  // Windows gives a program the user's locale, which no test can change for the programs it
  // starts: this test runs in Russian's and in C's (under wine, as the environment sets
  // them), and is told the mark each has.
  const char* given = std::getenv("MANTIKA_LOCALE_MARK");
  const std::string mark = given ? given : ",";
#else
  SetEnvironment("LC_ALL", "C");
  const std::string mark = ".";
#endif
  EXPECT_EQ(Mantika({"to-dec", "--type", "single", "3FC00000"}).out, "1" + mark + "5\n");
  EXPECT_EQ(Mantika({"to-dec", "--type", "single", "--mark", ",", "3FC00000"}).out, "1,5\n");
}

TEST_F(Cli, ToDec) {
  Outcome o = Mantika({"to-dec", "--type", "single"},
                      "3F 8G 0z 00\n7F 80 00 01\n4\n7F800000\n3F80000\n3F 8\x01 00 00\n");
  EXPECT_EQ(o.out,
            "error: bad hex characters 'G', 'z'\n"
            "error: Invalid floating point operation.\n"
            "error: 1 hex digit given, single takes 8 hex digits (--fit pads or cuts as the "
            "window does)\n"
            "INF\n"
            "error: 7 hex digits given, single takes 8 hex digits (--fit pads or cuts as the "
            "window does)\n"
            "error: bad hex character '\\x01'\n");
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_EQ(Mantika({"to-dec", "--type", "double", "40 00 00 00"}).out,
            "error: 4 bytes given, double takes 8 (--fit pads or cuts as the window does)\n");

  o = Mantika({"to-dec", "--type", "double", "--fit", "40 00 00 00", "3F B9 99 99 99 99 99 9A"});
  EXPECT_EQ(o.out, "5,30498947741318E-315\n0,1\n");
  EXPECT_EQ(o.exitCode, 0);
}

TEST_F(Cli, Analyse) {
  Outcome o = Mantika({"analyse", "--type", "single", "3D CC CC CD"});
  EXPECT_EQ(o.out,
            "type: single\nsign_bit_number: 31\nexponent_high_bit_number: 30\n"
            "exponent_low_bit_number: 23\nmantissa_high_bit_number: 22\ninteger_bit_mark: \n"
            "sign_bit: 0\nexponent_field: 7B\nmantissa_field: 4C CC CD \nclass: Norm\nsign: +\n"
            "unbiased_exponent: - 04\nunbiased_exponent_colour: red\n"
            "full_mantissa: CC CC CD \nbinary_mantissa_1: 1,10011001100110011001101\n"
            "binary_mantissa_2: \nbinary_exponent: - 100\n\n");
  EXPECT_EQ(o.exitCode, 0);

  o = Mantika({"analyse", "--type", "single", "--json"}, "7F800000\n7F8000\n7F80000G\n");
  EXPECT_EQ(o.out,
            "{\"panel\": {\"type\": \"single\", \"sign_bit_number\": \"31\", "
            "\"exponent_high_bit_number\": "
            "\"30\", \"exponent_low_bit_number\": \"23\", \"mantissa_high_bit_number\": \"22\", "
            "\"integer_bit_mark\": \"\", \"sign_bit\": \"0\", \"exponent_field\": \"FF\", "
            "\"mantissa_field\": \"00 00 00 \", \"class\": \"Inf\", \"sign\": \"+\", "
            "\"unbiased_exponent\": \"?\", \"unbiased_exponent_colour\": null, "
            "\"full_mantissa\": \"?\", \"binary_mantissa_1\": \"?\", \"binary_mantissa_2\": "
            "\"\", \"binary_exponent\": \"?\"}, \"bytes\": \"7F 80 00 00\", \"memory_order\": "
            "\"00 00 80 7F\", \"bits\": \"0 11111111 00000000000000000000000\", \"sign\": 0, "
            "\"exponent_field\": 255, \"unbiased_exponent\": 128, \"fraction\": \"000000\", "
            "\"integer_bit\": null, \"class\": \"infinity\", \"nan_payload\": null, "
            "\"indefinite\": false, \"window_class\": \"Inf\"}\n"
            "{\"error\": \"single needs 8 hex digits, not 6\", \"error_code\": \"length\", "
            "\"given_digits\": 6, \"takes_digits\": 8}\n"
            "{\"error\": \"'G' is not a hex digit\", \"error_code\": \"bad_characters\", "
            "\"characters\": [\"G\"]}\n");
  EXPECT_EQ(o.exitCode, 1);
}

TEST_F(Cli, InvalidUtf8IsAnErrorForThatInput) {
  const Outcome o = Mantika({"to-hex", "--type", "single"}, "2\n\xff\xfe\n");
  EXPECT_EQ(o.out, "40 00 00 00\nerror: the input is not valid UTF-8\n");
  EXPECT_EQ(o.exitCode, 1);
}

TEST_F(Cli, LongAndOddInputs) {
  // A rejected line is shown cut to 40 characters, its control characters escaped.
  const std::string junk = "\x1b[31m" + std::string(1 << 20, '7') + "x";
  Outcome o = Mantika({"to-hex", "--type", "single"}, junk + "\n2\n");
  EXPECT_EQ(o.out, "error: '\\x1B[31m" + std::string(35, '7') +
                       "…' is not a valid floating point value.\n40 00 00 00\n");
  // Lines of any length, read as the windows read them.
  o = Mantika({"to-hex", "--type", "double"}, "0," + std::string(1 << 21, '0') + "1\n");
  EXPECT_EQ(o.out, "00 00 00 00 00 00 00 00\n");
  o = Mantika({"to-dec", "--type", "single"}, "3F" + std::string(1 << 21, ' ') + "C0 00 00\n");
  EXPECT_EQ(o.out, "1,5\n");
  o = Mantika({"analyse", "--type", "single"}, std::string(1 << 21, 'F') + "\n");
  EXPECT_EQ(o.out, "error: single needs 8 hex digits, not 2097152\n");
  // Every line gives exactly one line, in order.
  std::string many, expected;
  for (int i = 0; i < 20000; ++i) {
    many += i % 2 ? "2\r\n" : "x\n";
    expected += i % 2 ? "40 00 00 00\n" : "error: 'x' is not a valid floating point value.\n";
  }
  EXPECT_EQ(Mantika({"to-hex", "--type", "single"}, many).out, expected);
}

TEST_F(Cli, ForScripts) {
  // Any line end ends a line; "-" reads standard input where it stands.
  EXPECT_EQ(Mantika({"to-hex", "-t", "Single", "1", "-", "3"}, "2\r4\r\n\r").out,
            "3F 80 00 00\n40 00 00 00\n40 80 00 00\n"
            "error: '' is not a valid floating point value.\n40 40 00 00\n");
  // An option's value after "=", or joined to -t.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"to-hex", "--type=single", "--mark=.", "0.5"},
        std::vector<std::string>{"to-hex", "-tsingle", "--mark", ".", "0.5"}}) {
    EXPECT_EQ(Mantika(args).out, "3F 00 00 00\n");
  }
  const Outcome wrongType = Mantika({"to-hex", "--type", "octuple", "1"});
  EXPECT_NE(
      wrongType.err.find("single, double, extended, half, bfloat16, quad, e5m2, e4m3, tf32, "
                         "e4m3fnuz, e5m2fnuz, e3m2, e2m3, e2m1, e8m0 or a format eXmY-POLICY"),
      std::string::npos);
}

// The keys of an inspect object, in order.
std::vector<std::string> Keys(const std::string& json) {
  std::vector<std::string> keys;
  int depth = 0;
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i] == '{') ++depth;
    if (json[i] == '}') --depth;
    if (json[i] == '"') {
      const std::size_t end = json.find('"', i + 1);
      if (depth == 1 && json.compare(end + 1, 2, ": ") == 0)
        keys.push_back(json.substr(i + 1, end - i - 1));
      i = end;
    }
  }
  return keys;
}

TEST_F(Cli, Inspect) {
  const std::vector<std::string> keys = {"input",
                                         "type",
                                         "bytes",
                                         "memory_order",
                                         "bits",
                                         "sign",
                                         "exponent_field",
                                         "unbiased_exponent",
                                         "fraction",
                                         "integer_bit",
                                         "class",
                                         "nan_payload",
                                         "indefinite",
                                         "window_class",
                                         "exact",
                                         "window_text",
                                         "previous",
                                         "next",
                                         "ulp",
                                         "shortest",
                                         "rounding",
                                         "error_ulps",
                                         "nearest",
                                         "nearest_ulps",
                                         "round",
                                         "error"};
  // A decimal text gives one object per type; a hex text takes its type from its length.
  Outcome o = Mantika({"inspect", "--json", "0,1", "-"}, "3FFF0000000000000000\n");
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = o.out.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(o.out.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 6u);
  // A value's object ends with "error": null; an error's with its code after it.
  std::vector<std::string> errorKeys = keys;
  errorKeys.push_back("error_code");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(Keys(lines[i]), i < 3 ? keys : errorKeys) << lines[i];
  }
  EXPECT_NE(lines[2].find("\"type\": \"extended\", \"bytes\": \"3F FB CC CC CC CC CC CC CC CD\""),
            std::string::npos);
  EXPECT_NE(lines[5].find("\"error\": \"'3FFF0000000000000000' is not a valid"), std::string::npos);
  EXPECT_EQ(o.exitCode, 1);

  o = Mantika({"inspect", "--hex", "--json", "3FFF0000000000000000"});
  EXPECT_NE(o.out.find("\"class\": \"unnormal\""), std::string::npos);
  EXPECT_NE(o.out.find("\"exact\": null"), std::string::npos);
  EXPECT_EQ(o.exitCode, 0);

  o = Mantika({"inspect", "--hex", "--digits", "12", "00 00 00 00 00 00 00 00 00 01"});
  EXPECT_NE(o.out.find("exact value:  3,64519953188…e-4951\n"), std::string::npos) << o.out;
  EXPECT_EQ(Mantika({"inspect", "--hex", "3F800"}).out,
            "error: 5 hex digits given; single takes 8, double 16, extended 20\n");
  // With a type, errors name it; a bad text is named so before its length is counted.
  EXPECT_EQ(Mantika({"inspect", "--hex", "-t", "single", "3F800", "3F8G0000", "GG"}).out,
            "single: error: 5 hex digits given, single takes 8 hex digits\n"
            "single: error: bad hex character 'G'\n"
            "single: error: bad hex characters 'G', 'G'\n");
  EXPECT_EQ(Mantika({"inspect", "--hex", "3", "G"}).out,
            "error: 1 hex digit given; single takes 8, double 16, extended 20\n"
            "error: bad hex character 'G'\n");
  EXPECT_EQ(Mantika({"to-dec", "-t", "single", "GG"}).out, "error: bad hex characters 'G', 'G'\n");
  // --fit pads and cuts first, as the window does: a bad character cut off does not count.
  EXPECT_EQ(Mantika({"to-dec", "-t", "single", "--fit", "3F800000G"}).out, "1\n");
  // One hex number as programmers write it.
  EXPECT_EQ(Mantika({"inspect", "--hex", "--json", "0x3F800000"}).out,
            Mantika({"inspect", "--hex", "--json", "3F800000"}).out.replace(11, 0, "0x"));
  // Typed numbers: the type of each error, and what to do with a NaN.
  o = Mantika({"inspect", "1e39", "nan"});
  EXPECT_EQ(o.out.substr(0, o.out.find('\n')), "single: error: Floating point overflow.");
  EXPECT_NE(o.out.find("extended: error: 'nan' is not a valid floating point value. NaNs and "
                       "infinities have no decimal text: give their bytes with --hex\n"),
            std::string::npos);
  // Exact values cut to 40 significant digits unless asked otherwise; JSON keeps them whole.
  o = Mantika({"inspect", "--hex", "00 00 00 00 00 00 00 00 00 01"});
  EXPECT_NE(o.out.find("exact value:  3,645199531882474602528405933619419816399…e-4951\n"),
            std::string::npos);
  o = Mantika({"inspect", "--hex", "--digits", "0", "00 00 00 00 00 00 00 00 00 01"});
  EXPECT_NE(o.out.find("exact value:  0,0000"), std::string::npos);
  EXPECT_EQ(o.out.find("…"), std::string::npos);
  // Bytes that are no UTF-8 are shown escaped.
  EXPECT_EQ(Mantika({"inspect", "--json"},
                    "\xff"
                    "1\n")
                .out.rfind("{\"input\": \"\\\\xFF1\", ", 0),
            0u);
}

// half, bfloat16, quad, e5m2 and e4m3: read correctly rounded, written as their shortest text,
// and without the keys of the windows.
#if defined(__x86_64__) && !defined(_WIN32)
// The C library's reading in its rounding direction, as bytes most significant first.
template <class T>
std::string LibraryHex(T value, int bytes) {
  unsigned char b[sizeof(T)];
  std::memcpy(b, &value, sizeof(T));
  std::string hex;
  for (int i = bytes - 1; i >= 0; --i) {
    static const char* const Digits = "0123456789ABCDEF";
    hex += Digits[b[i] >> 4];
    hex += Digits[b[i] & 15];
    if (i > 0) hex += ' ';
  }
  return hex;
}

// With --round, the windows' three types are read correctly rounded in the mode, as the C
// library reads in its rounding direction: random texts across each range and past its
// ends, through the process's standard input.
TEST_F(Cli, EachModeReadsAsTheLibraryInItsDirection) {
  const std::pair<const char*, int> modes[] = {
      {"even", FE_TONEAREST}, {"zero", FE_TOWARDZERO}, {"up", FE_UPWARD}, {"down", FE_DOWNWARD}};
  std::mt19937_64 random(31);
  std::vector<std::string> texts;
  for (int i = 0; i < 600; ++i) {
    std::string text = random() % 2 ? "-" : "";
    text += static_cast<char>('1' + random() % 9);
    text += '.';
    for (int n = static_cast<int>(random() % 25); n > 0; --n)
      text += static_cast<char>('0' + random() % 10);
    // Exponents over single's range and past it, double's, and extended's ends.
    const int range = i % 3 == 0 ? 50 : i % 3 == 1 ? 330 : 4955;
    text += "e" + std::to_string(static_cast<int>(random() % (2 * range)) - range);
    texts.push_back(text);
  }
  std::string lines;
  for (const std::string& t : texts) lines += t + "\n";
  for (const char* type : {"single", "double", "extended"}) {
    for (const auto& [mode, direction] : modes) {
      const Outcome o = Mantika({"to-hex", "--type", type, "--mark", ".", "--round", mode}, lines);
      EXPECT_EQ(o.exitCode, 0) << type << " " << mode;
      std::size_t at = 0;
      std::fesetround(direction);
      for (const std::string& t : texts) {
        const std::size_t end = o.out.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        const std::string expected = type[0] == 's' ? LibraryHex(std::strtof(t.c_str(), nullptr), 4)
                                     : type[0] == 'd'
                                         ? LibraryHex(std::strtod(t.c_str(), nullptr), 8)
                                         : LibraryHex(std::strtold(t.c_str(), nullptr), 10);
        EXPECT_EQ(o.out.substr(at, end - at), expected) << type << " " << mode << " " << t;
        at = end + 1;
      }
      std::fesetround(FE_TONEAREST);
    }
  }
}
#endif

// What the library cannot show: ties away from zero, a format without infinity, the mode
// named in inspect's and calc's output, the sign of an exact zero, and the refusals.
TEST_F(Cli, TheRoundingModesBeyondTheLibrary) {
  // 2049 lies halfway between half's 2048 and 2050.
  EXPECT_EQ(Mantika({"to-hex", "-t", "half", "--round", "even", "2049", "-2049"}).out,
            "68 00\nE8 00\n");
  EXPECT_EQ(Mantika({"to-hex", "-t", "half", "--round", "away", "2049", "-2049", "2049,0001"}).out,
            "68 01\nE8 01\n68 01\n");
  // e4m3 has no infinity: to nearest its NaN, toward zero its largest, 448.
  EXPECT_EQ(Mantika({"to-hex", "-t", "e4m3", "--round", "zero", "1000", "-1000"}).out, "7E\nFE\n");
  EXPECT_EQ(Mantika({"to-hex", "-t", "e4m3", "--round", "up", "1000", "-1000"}).out, "7F\nFE\n");
  // Without --round the windows refuse an overflow; with it, it is the mode's.
  EXPECT_EQ(Mantika({"to-hex", "-t", "single", "1e39"}).exitCode, 1);
  EXPECT_EQ(Mantika({"to-hex", "-t", "single", "--round", "even", "1e39"}).out, "7F 80 00 00\n");

  Outcome o = Mantika({"inspect", "-t", "single", "--mark", ".", "--round", "zero", "0.1"});
  EXPECT_NE(o.out.find("read:         correctly rounded toward zero (roundTowardZero)\n"),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("bytes:        3D CC CC CC"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("nearest:      3D CC CC CD, -1 steps from the stored value"),
            std::string::npos)
      << o.out;
  o = Mantika({"inspect", "--json", "-t", "half", "--round", "up", "1"});
  EXPECT_NE(o.out.find("\"nearest_ulps\": 0, \"round\": \"up\""), std::string::npos) << o.out;

  // x - x is +0, but -0 rounding down; the mode is named in the title.
  o = Mantika({"calc", "--mark", ".", "--round", "down", "--json", "1 - 1"});
  EXPECT_NE(o.out.find("\"round\": \"down\""), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\"bytes\": \"80 00 00 00 00 00 00 00\""), std::string::npos) << o.out;
  // 1/10 rounds down toward zero, where to nearest it rounds up.
  o = Mantika({"calc", "--mark", ".", "--lang", "en", "--round", "zero", "1 / 10"});
  EXPECT_NE(o.out.find("1 / 10 in double, every reading and operation rounded toward zero "
                       "(roundTowardZero)\n"),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("rounded once to double it is 3F B9 99 99 99 99 99 99"), std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("rounding: the rest cut off (toward zero, the guard and sticky bits are "
                       "dropped)\n"),
            std::string::npos)
      << o.out;

  o = Mantika({"to-hex", "-t", "single", "--round", "nearest", "1"});
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_NE(o.err.find("--round must be even, away, zero, up or down"), std::string::npos);
  o = Mantika({"calc", "-t", "single", "--x87", "--round", "away", "1"});
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_NE(o.err.find("the x87 has no rounding to nearest with ties away"), std::string::npos);
}

// 1 + 2^-53 + 2^-78 in double: one rounding goes up to the next double; the x87 at 64 bits
// first drops the 2^-78 and leaves a tie that the store breaks to even, down to 1. At 53
// bits it rounds once, as double does; at 24 the sum is 1 already.
TEST_F(Cli, TheX87sPrecisionControl) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "3F F0 00 00 00 00 00 01"},
      {{"--x87"}, "3F F0 00 00 00 00 00 00"},
      {{"--x87=64"}, "3F F0 00 00 00 00 00 00"},
      {{"--x87=53"}, "3F F0 00 00 00 00 00 01"},
      {{"--x87=24"}, "3F F0 00 00 00 00 00 00"},
      {{"--x87=64", "--round", "up"}, "3F F0 00 00 00 00 00 01"},
  };
  for (const auto& [options, bytes] : cases) {
    std::vector<std::string> args = {"calc", "--json"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("1 + 0x3CA0000008000000");
    const Outcome o = Mantika(args);
    const std::size_t summary = o.out.find("\"summary\": true");
    ASSERT_NE(summary, std::string::npos) << o.out;
    EXPECT_EQ(o.out.substr(summary).find(std::string("\"bytes\": \"") + bytes + "\""),
              std::string("\"summary\": true, ").size())
        << args[2] << " " << o.out;
  }
  const Outcome o = Mantika({"calc", "--x87=32", "1"});
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_NE(o.err.find("--x87= must be 24, 53 or 64"), std::string::npos);
}

TEST_F(Cli, TheFormatsBeyondTheX87) {
  Outcome o = Mantika({"to-hex", "--type", "FP16", "--mark", ".", "0.1", "65520", "1e-8", "0x1"});
  EXPECT_EQ(o.out, "2E 66\n7C 00\n00 00\nerror: '0x1' is not a valid floating point value.\n");
  EXPECT_EQ(o.exitCode, 1);
  // 448, the largest, is written as it is: three digits tell e4m3's values apart. The
  // smallest denormal's exact value 0,001953125 has more: its shortest text.
  o = Mantika({"to-dec", "-t", "e4m3", "7E", "7F", "80", "01", "7"});
  EXPECT_EQ(o.out,
            "448\nNAN\n-0\n0,002\n"
            "error: 1 hex digit given, e4m3 takes 2 hex digits (--fit pads or cuts as the window "
            "does)\n");
  EXPECT_EQ(Mantika({"to-dec", "--type=binary128", "3FFF 8000 0000 0000 0000 0000 0000 0000"}).out,
            "1,5\n");
  EXPECT_EQ(Mantika({"to-hex", "-tbf16", "1e39", "-1e39"}).out, "7F 80\nFF 80\n");

  // Every type, the x87's first; the others have no window.
  o = Mantika({"inspect", "--type", "every", "--json", "0,1"});
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = o.out.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(o.out.substr(at, end - at));
  }
  const char* const types[] = {"single",   "double", "extended", "half",
                               "bfloat16", "quad",   "e5m2",     "e4m3"};
  ASSERT_EQ(lines.size(), 8u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find(std::string("\"type\": \"") + types[i] + "\""), std::string::npos);
    const bool window = i < 3;
    for (const char* key :
         {"\"window_class\": null", "\"window_text\": null", "\"nearest_ulps\": null"}) {
      EXPECT_EQ(lines[i].find(key) == std::string::npos, window) << key << " " << lines[i];
    }
  }
  EXPECT_NE(lines[7].find("\"bytes\": \"1D\", \"memory_order\": \"1D\", \"bits\": \"0 0011 101\""),
            std::string::npos);
  EXPECT_EQ(o.exitCode, 0);
  // A hex text with --type every is each type of its length.
  o = Mantika({"inspect", "--hex", "--type", "every", "3C00", "0x01"});
  EXPECT_NE(o.out.find("type:         half\n"), std::string::npos);
  EXPECT_NE(o.out.find("type:         bfloat16\n"), std::string::npos);
  EXPECT_NE(o.out.find("type:         e5m2\n"), std::string::npos);
  EXPECT_NE(o.out.find("type:         e4m3\n"), std::string::npos);
  EXPECT_EQ(o.out.find("window text:"), std::string::npos);
  // The hand's conversion without the windows' reading beside it.
  o = Mantika({"explain", "--type", "e4m3", "--json", "500"});
  EXPECT_NE(o.out.find("\"overflow\": true"), std::string::npos);
  EXPECT_NE(o.out.find("\"window\": null"), std::string::npos);
  EXPECT_NE(o.out.find("\"bytes\": \"7F\""), std::string::npos);
  EXPECT_NE(Mantika({"explain", "--type", "e4m3", "--lang", "en", "500"})
                .out.find("too large for e4m3: NaN"),
            std::string::npos);
  // The analysis panel knows the x87's types only.
  o = Mantika({"analyse", "--type", "half", "3C00"});
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_NE(o.err.find("single, double and extended only"), std::string::npos);
}

TEST_F(Cli, Explain) {
  // The language and the mark follow the locale; the steps of 0,1 as single.
  Outcome o = Mantika({"explain", "0,1"});
  EXPECT_EQ(o.out.substr(0, o.out.find('\n', o.out.find("3.")) + 1),
            "0,1 как single\n"
            " 1. Знак: 0 (число неотрицательное)\n"
            " 2. Целая часть в двоичной записи: 0\n"
            " 3. Дробная часть удвоением (целая часть каждого результата — очередной бит):\n");
  EXPECT_NE(o.out.find("      0,8 × 2 = 1,6   бит 1\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("0,0(0011)…"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Байты: 3D CC CC CD (в памяти: CD CC CC 3D)"), std::string::npos);
  EXPECT_EQ(o.exitCode, 0);
  o = Mantika({"explain", "--lang", "en", "--type", "extended", "95467077537519570452514E-2302"});
  EXPECT_NE(o.out.find("      ÷ 10^2048 → 22 6C 99 2A 59 F8 B4 43 D6 9B\n"
                       "      stored 22 6C 99 2A 59 F8 B4 43 D6 9B: -3 steps from the correctly "
                       "rounded bytes"),
            std::string::npos)
      << o.out;

  // The keys, one object per type with --type all, the errors as objects.
  const std::vector<std::string> keys = {"input",
                                         "type",
                                         "sign",
                                         "integer_bits",
                                         "integer_steps",
                                         "integer_steps_cut",
                                         "fraction_steps",
                                         "fraction_steps_cut",
                                         "fraction_bits",
                                         "fraction_period",
                                         "exponent",
                                         "significand",
                                         "biased_exponent",
                                         "denormal_shift",
                                         "kept",
                                         "guard",
                                         "sticky",
                                         "rounding",
                                         "round",
                                         "carry",
                                         "overflow",
                                         "beyond_range",
                                         "fields",
                                         "bytes",
                                         "memory_order",
                                         "window",
                                         "error"};
  o = Mantika({"explain", "--json", "--type", "all", "-1,5", "x"});
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = o.out.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(o.out.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 6u);
  std::vector<std::string> errorKeys = keys;
  errorKeys.push_back("error_code");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(Keys(lines[i]), i < 3 ? keys : errorKeys) << lines[i];
  }
  EXPECT_NE(lines[1].find("\"fields\": {\"sign\": \"1\", \"exponent\": \"01111111111\", "
                          "\"integer\": null, \"fraction\": \"1000"),
            std::string::npos)
      << lines[1];
  EXPECT_NE(lines[3].find("\"sign\": null"), std::string::npos);
  EXPECT_NE(lines[3].find("\"error\": \"'x' is not a valid floating point value.\""),
            std::string::npos);
  EXPECT_EQ(o.exitCode, 1);

  // Bytes taken apart.
  o = Mantika({"explain", "--hex", "--lang", "en", "3DCCCCCD"});
  EXPECT_EQ(o.out,
            "3DCCCCCD as single\n"
            " 1. Bits: 0 01111011 10011001100110011001101\n"
            " 2. Sign 0, exponent field 123, fraction 10011001100110011001101\n"
            " 3. Class normal: (-1)^0 × 1,10011001100110011001101 × 2^(123 - 127)\n"
            " 4. Exact value: 0,100000001490116119384765625\n\n");
  EXPECT_EQ(
      Mantika({"explain", "--hex", "--json", "7FFF0000000000000000"}).out,
      "{\"input\": \"7FFF0000000000000000\", \"type\": \"extended\", \"bytes\": \"7F FF 00 "
      "00 00 00 00 00 00 00\", \"memory_order\": \"00 00 00 00 00 00 00 00 FF 7F\", \"bits\": "
      "\"0 111111111111111 0 "
      "000000000000000000000000000000000000000000000000000000000000000\", \"class\": "
      "\"pseudo_infinity\", \"formula\": \"none\", \"exact\": null, \"error\": null}\n");
  EXPECT_EQ(Mantika({"explain", "--lang", "fr", "1"}).exitCode, 2);
}

// The binary expansion of F / D (0 < F < D) by doubling: the bits, and where the remainders
// start to repeat and how often, found by Brent's cycle search over the remainders.
struct Expansion {
  std::uint64_t start = 0, length = 0;
  std::string bits;  // the first start + length bits, at most 400
};
Expansion ByDoubling(std::uint64_t f, std::uint64_t d) {
  const auto next = [d](std::uint64_t r) { return 2 * r % d; };
  std::uint64_t power = 1, length = 1, tortoise = f, hare = next(f);
  while (tortoise != hare) {
    if (power == length) {
      tortoise = hare;
      power *= 2;
      length = 0;
    }
    hare = next(hare);
    ++length;
  }
  Expansion e;
  e.length = length;
  tortoise = hare = f;
  for (std::uint64_t i = 0; i < length; ++i) hare = next(hare);
  for (; tortoise != hare; ++e.start) {
    tortoise = next(tortoise);
    hare = next(hare);
  }
  for (std::uint64_t r = f; e.bits.size() < std::min<std::uint64_t>(e.start + length, 400);
       r = next(r)) {
    e.bits += 2 * r >= d ? '1' : '0';
  }
  return e;
}

// Reduced fractions F / (2^a 5^b) with b = 1 to 12: their period by doubling against what
// explain writes, in JSON and in text, and the bits it puts in brackets.
TEST_F(Cli, ThePeriodOfAFractionIsFoundByDoubling) {
  std::mt19937_64 random(20261217);
  std::string input;
  std::vector<Expansion> expected;
  for (int i = 0; i < 30; ++i) {
    const int b = i < 12 ? i + 1 : 1 + static_cast<int>(random() % 6);
    const int a = static_cast<int>(random() % 7);
    std::uint64_t d = 1, scale = 1;
    for (int j = 0; j < a; ++j) d *= 2;
    for (int j = 0; j < b; ++j) d *= 5;
    std::uint64_t f;
    do f = 1 + random() % (d - 1);
    while (f % 2 == 0 || f % 5 == 0);
    // F / D as a decimal of max(a, b) places: F * 2^(n-a) * 5^(n-b) / 10^n.
    const int n = std::max(a, b);
    for (int j = a; j < n; ++j) scale *= 2;
    for (int j = b; j < n; ++j) scale *= 5;
    std::string places = std::to_string(f * scale);
    places.insert(0, static_cast<std::size_t>(n) - places.size(), '0');
    input += std::to_string(random() % 3 == 0 ? random() % 100 : 0) + "." + places + "\n";
    expected.push_back(ByDoubling(f, d));
  }
  const std::vector<std::string> json =
      Lines(Mantika({"explain", "--type", "quad", "--json", "--mark", "."}, input).out);
  const std::string text =
      Mantika({"explain", "--type", "quad", "--lang", "en", "--mark", "."}, input).out;
  ASSERT_EQ(json.size(), expected.size());
  const std::regex period(R"re("fraction_period": \{"start": (\d+), "length": (\d+)\})re");
  const std::regex told(
      R"re(the bits repeat from place (\d+) after the point with period (\d+)(: ([^\n]+))?\n)re");
  auto said = std::sregex_iterator(text.begin(), text.end(), told);
  for (std::size_t i = 0; i < expected.size(); ++i, ++said) {
    const Expansion& e = expected[i];
    std::smatch m;
    ASSERT_TRUE(std::regex_search(json[i], m, period)) << json[i];
    EXPECT_EQ(m[1], std::to_string(e.start)) << json[i];
    EXPECT_EQ(m[2], std::to_string(e.length)) << json[i];
    ASSERT_NE(said, std::sregex_iterator()) << text;
    const std::smatch& t = *said;
    EXPECT_EQ(t[1], std::to_string(e.start + 1)) << t[0];
    EXPECT_EQ(t[2], std::to_string(e.length)) << t[0];
    if (t[3].matched) {
      // The bits before the period and one period in brackets; a long line loses its middle.
      std::string bits = "0." + e.bits.substr(0, e.start) + "(" + e.bits.substr(e.start) + ")…";
      if (bits.size() > 60) bits = bits.substr(0, 30) + "…" + bits.substr(bits.size() - 24);
      EXPECT_EQ(t[4], bits);
    } else {
      // Brackets only where the steps shown hold a whole period.
      EXPECT_GT(e.start + e.length, 100u) << t[0];
    }
  }
}

// The formats read correctly rounded take an exponent of any length, in every command.
TEST_F(Cli, ExponentsOfAnyLength) {
  struct Case {
    const char* text;
    const char* type;
    const char* bytes;
  };
  const Case cases[] = {
      {"1e5000", "quad", "7F FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
      {"1.5e-5000", "quad", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
      {"1.5e-5000", "half", "00 00"},
      {"1.5e-5000", "e4m3", "00"},
      {"7e123456789", "bfloat16", "7F 80"},
      {"7e123456789", "e5m2", "7C"},
      {"7e123456789", "e4m3", "7F"},
      {"-7e123456789", "half", "FC 00"},
      {"1e-99999999999999999999", "half", "00 00"},
      {"-1e-99999999999999999999", "quad", "80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
      {"0e99999999999999999999", "bfloat16", "00 00"},
      {"0.0000000000000000000001e0000000000000000000000000000000000000000000000000000022", "half",
       "3C 00"},
      {"65504e-000000000000000000000000000000000000000000000000000000000000000000000", "half",
       "7B FF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.text);
    const std::vector<std::string> args = {"--type", c.type, "--json", "--mark", ".", "--", c.text};
    std::vector<std::string> toHex = {"to-hex", "--type", c.type, "--mark", ".", "--", c.text};
    EXPECT_EQ(Mantika(toHex).out, std::string(c.bytes) + "\n");
    for (const char* command : {"inspect", "explain"}) {
      std::vector<std::string> call = args;
      call.insert(call.begin(), command);
      const Outcome o = Mantika(call);
      EXPECT_NE(o.out.find(std::string("\"bytes\": \"") + c.bytes + "\""), std::string::npos)
          << o.out;
      EXPECT_EQ(o.exitCode, 0);
    }
  }
  // The windows' types keep their rule: the exponent's digits are read while below 500.
  EXPECT_EQ(
      Mantika({"to-hex", "--type", "extended", "--mark", ".", "1e0499", "1e5000"}).out,
      "46 78 C7 C2 65 EA 16 05 44 AC\nerror: '1e5000' is not a valid floating point value.\n");

  // Random texts with exponents of 1 to 30 digits against the same number written out plainly
  // where it lies near the ranges, and against the range itself far from them.
  std::mt19937_64 random(5000);
  for (const char* type : {"half", "bfloat16", "quad", "e5m2", "e4m3"}) {
    std::string texts, plain;
    std::vector<std::string> outside;
    for (int i = 0; i < 300; ++i) {
      std::string digits(1 + random() % 12, '0');
      for (char& d : digits) d = static_cast<char>('0' + random() % 10);
      const bool negative = random() % 2, down = random() % 2;
      std::string exponent(1 + random() % 30, '0');
      for (char& d : exponent) d = static_cast<char>('0' + random() % 10);
      if (random() % 2)
        exponent = std::string(random() % 30, '0') + std::to_string(random() % 6000);
      const std::string sign = negative ? "-" : "";
      texts += sign + "0." + digits + "e" + (down ? "-" : "") + exponent + "\n";
      const std::size_t first = exponent.find_first_not_of('0');
      const std::string e = first == std::string::npos ? "0" : exponent.substr(first);
      if (e.size() <= 4) {
        const auto n = static_cast<std::size_t>(std::stoi(e));
        // 0.digits * 10^(-)n
        const std::string up = n >= digits.size() ? digits + std::string(n - digits.size(), '0')
                                                  : digits.substr(0, n) + "." + digits.substr(n);
        plain += sign + (down ? "0." + std::string(n, '0') + digits : up) + "\n";
        outside.push_back("");
      } else {
        // 10^9999 and more, or less than 10^-10000: infinity (e4m3: NaN) or zero.
        plain += "0\n";
        const bool zero = digits.find_first_not_of('0') == std::string::npos || down;
        outside.push_back(zero ? "zero" : "beyond");
      }
    }
    const std::vector<std::string> got =
        Lines(Mantika({"to-hex", "--type", type, "--mark", "."}, texts).out);
    const std::vector<std::string> want =
        Lines(Mantika({"to-hex", "--type", type, "--mark", "."}, plain).out);
    const std::string largest = Lines(Mantika({"to-hex", "--type", type, "1e99999"}).out)[0];
    ASSERT_EQ(got.size(), outside.size());
    ASSERT_EQ(want.size(), outside.size());
    for (std::size_t i = 0; i < outside.size(); ++i) {
      SCOPED_TRACE(std::string(type) + " " + Lines(texts)[i]);
      const bool negative = Lines(texts)[i][0] == '-';
      if (outside[i].empty()) {
        EXPECT_EQ(got[i], want[i]);
      } else if (outside[i] == "zero") {
        EXPECT_EQ(got[i].find_first_not_of("0 8"), std::string::npos);
        EXPECT_EQ(got[i][0], negative ? '8' : '0');
      } else {
        EXPECT_EQ(got[i].substr(2), largest.substr(2));
        EXPECT_EQ(got[i][0], negative ? (largest[0] == '7' ? 'F' : '?') : largest[0]);
      }
    }
  }
}

TEST_F(Cli, BinaryGarbageGivesALineForEveryLine) {
  // Random bytes, NUL and invalid UTF-8 among them, with every kind of line end.
  std::string input;
  std::size_t lines = 0;
  unsigned seed = 7;
  for (int i = 0; i < 300; ++i) {
    for (int n = static_cast<int>((seed = seed * 1103515245 + 12345) >> 16) % 40; n > 0; --n) {
      char c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
      if (c == '\n' || c == '\r') c = 0;
      input += c;
    }
    const char* ends[] = {"\n", "\r", "\r\n"};
    input += ends[i % 3];
    ++lines;
  }
  for (const std::vector<std::string>& args : {std::vector<std::string>{"to-hex", "-t", "single"},
                                               {"to-dec", "-t", "double"},
                                               {"analyse", "-t", "extended", "--json"},
                                               {"inspect", "--json", "-t", "extended"},
                                               {"inspect", "--hex", "--json"}}) {
    const Outcome o = Mantika(args, input);
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(static_cast<std::size_t>(std::count(o.out.begin(), o.out.end(), '\n')), lines)
        << args[0];
    EXPECT_EQ(o.exitCode, 1);
  }
}

TEST_F(Cli, AFailedWriteEndsWithAMessage) {
  // Conversions, the help, the version and the listing of the demonstrations alike: a failed
  // write is an error with its message; a reader that has gone ends mantika quietly with 141,
  // as the shell's own tools end.
  const std::vector<std::vector<std::string>> writers = {
      {"to-hex", "--type", "single"}, {"--help"}, {"inspect", "--help"}, {"--version"}, {"demo"}};
  for (const auto& args : writers) {
    Outcome o = RunProcess(MANTIKA_CLI, "1\n", Output::DevFull, Input::Pipe, args);
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.exitCode, 1) << args[0];
    EXPECT_NE(o.err.find("mantika: cannot write the output: No space left"), std::string::npos)
        << o.err;
    o = RunProcess(MANTIKA_CLI, "1\n", Output::ReaderGone, Input::Pipe, args);
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.exitCode, 141) << args[0];
    EXPECT_EQ(o.err, "");
  }
}

TEST_F(Cli, ArgumentsAndStreamsKeepEveryByteAndDemonstrationsRunInPlace) {
  // Any character of an argument arrives whole, whatever code page the system would use.
  EXPECT_EQ(Mantika({"to-hex", "--type", "single", "--mark", "é", "1é5"}).out, "3F C0 00 00\n");
  EXPECT_EQ(Mantika({"to-dec", "--type", "single", "--mark", "é", "3FC00000"}).out, "1é5\n");
  // The standard streams carry bytes: Ctrl+Z is a character like any other, not the end of
  // the input, and a line ends in a line feed alone, on standard error too.
  Outcome o = Mantika({"to-dec", "--type", "single", "--mark", "."},
                      "3FC00000\n3F8\x1a"
                      "0000\n40000000\n");
  EXPECT_EQ(o.out, "1.5\nerror: bad hex character '\\x1A'\n2\n");
  EXPECT_EQ(Mantika({"frobnicate"}).err,
            "mantika: unknown command 'frobnicate' (mantika --help shows the usage)\n");
  // A demonstration runs in mantika's place: its bytes and its exit code, and its arguments
  // as they were given, blanks, quotes and backslashes and all.
#ifndef _WIN32
  if (!std::string(MANTIKA_TEST_EMULATOR).empty()) {
    GTEST_SKIP() << "under qemu-user without binfmt_misc a program cannot start another";
  }
#endif
  o = Mantika({"demo", "intbytes"}, "\r\n");
  EXPECT_EQ(o.out, "2147483647\r\n 255 255 255 127");
  EXPECT_EQ(o.exitCode, 0);
  for (const std::string arg : {"a b", "say \"hi\"", "back\\slash\\", "\\\"", "é ж", ""}) {
    o = Mantika({"demo", "truthval", arg});
    EXPECT_EQ(o.exitCode, 2) << arg;
    EXPECT_EQ(o.err,
              "truthval: unknown argument '" + arg + "' (truthval --help says what it does)\n");
  }
}

TEST_F(Cli, UsageErrors) {
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"convert"},
      {"to-hex"},
      {"to-hex", "--type", "octuple", "1"},
      {"to-hex", "--type"},
      {"to-hex", "--type", "single", "--mark", "ab"},
      {"to-hex", "--type", "single", "--fit"},
      {"to-dec", "--type", "single", "--digits", "3"},
      {"analyse", "--type", "single", "--mark", ","},
      {"to-hex", "--type", "single", "--mark", "e"},
      {"to-hex", "--type", "single", "--mark", "5"},
      {"to-hex", "--type", "single", "--mark", " "},
      {"to-hex", "--type", "single", "--mark", "-"},
      {"inspect", "--digits", "1000000"},
      {"to-hex", "--type", "all", "1"},
      {"to-hex", "--type=octuple", "1"},
      {"inspect", "--json=yes", "1"},
      {"inspect", "--type="},
  };
  for (const auto& args : wrong) {
    const Outcome o = Mantika(args);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
  EXPECT_NE(Mantika({"inpsect", "1"}).err.find("unknown command 'inpsect' (did you mean inspect?)"),
            std::string::npos);
  EXPECT_EQ(Mantika({"frobnicate"}).err.find("did you mean"), std::string::npos);
  const Outcome help = Mantika({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("mantika analyse --type single|double|extended [--json] [HEX...]"),
            std::string::npos);
  EXPECT_NE(help.out.find("man mantika"), std::string::npos);
  // Each command its own usage, options and example, wherever --help stands.
  for (const std::string command : {"to-hex", "to-dec", "analyse", "inspect", "explain", "demo"}) {
    const Outcome own = command == "demo" ? Mantika({command, "--help"})
                                          : Mantika({command, "-t", "single", "--help"});
    EXPECT_EQ(own.exitCode, 0);
    EXPECT_EQ(own.out.rfind("usage: mantika " + command + " ", 0), 0u) << own.out;
    EXPECT_NE(own.out.find("\nexample: mantika " + command + " "), std::string::npos) << own.out;
  }
  const Outcome version = Mantika({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("mantika ", 0), 0u);
}

// Text outputs word classes and the "values" of NaNs and infinities, and a tiny exact value
// cut keeps its leading digits; JSON keeps the codes.
TEST_F(Cli, WordsNotCodesInTextOutputs) {
  Outcome o = Mantika({"inspect", "--hex", "--type", "single", "7FA00000", "FF800000"});
  EXPECT_NE(o.out.find("class:        signalling NaN, payload"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("exact value:  none: a NaN is not a number\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("exact value:  −infinity\n"), std::string::npos) << o.out;
  o = Mantika({"explain", "--hex", "--type", "single", "--lang", "ru", "7FC00000"});
  EXPECT_NE(o.out.find("Класс тихий NaN: "), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("quiet_nan"), std::string::npos) << o.out;
  EXPECT_NE(
      Mantika({"inspect", "--hex", "--json", "7FC00000"}).out.find("\"class\": \"quiet_nan\""),
      std::string::npos);
  o = Mantika({"explain", "--hex", "--type", "single", "--lang", "en", "--mark", ".", "0072E8E1"});
  EXPECT_NE(o.out.find("Exact value: 1.0552787772558650737…e-38\n"), std::string::npos) << o.out;
}

// A first contact: mantika alone names the commands; help as other tools have it; a
// mistyped option gets its nearest; a command waiting on a terminal says so.
TEST_F(Cli, FirstContact) {
  const Outcome alone = Mantika({});
  EXPECT_EQ(alone.exitCode, 2);
  for (const char* name :
       {"to-hex", "to-dec", "analyse", "inspect", "explain", "calc", "exercise", "check", "demo"}) {
    EXPECT_NE(alone.err.find(name), std::string::npos) << name << ": " << alone.err;
  }
  const Outcome help = Mantika({"help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, Mantika({"--help"}).out);
  EXPECT_EQ(Mantika({"help", "calc"}).out, Mantika({"calc", "--help"}).out);
  const Outcome mistyped = Mantika({"help", "calx"});
  EXPECT_EQ(mistyped.exitCode, 2);
  EXPECT_NE(mistyped.err.find("did you mean calc?"), std::string::npos) << mistyped.err;
  for (const auto& [args, nearest] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"inspect", "--typ", "single", "1"}, "--type"},
           {{"explain", "--lnag", "ru", "1"}, "--lang"},
           {{"calc", "--jsn", "1"}, "--json"}}) {
    const Outcome o = Mantika(args);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find("(did you mean " + nearest + "?)"), std::string::npos) << o.err;
  }
  // An option another command has is no typo: no suggestion.
  EXPECT_EQ(Mantika({"to-hex", "--type", "single", "--hex", "1"}).err.find("did you mean"),
            std::string::npos);
#ifndef _WIN32
  // On a terminal the wait for input is said on standard error; through a pipe it is not.
  OnTerminal t = StartOnTerminal(MANTIKA_CLI, {"inspect", "--mark", ".", "--type", "single"});
  EXPECT_NE(ReadTerminalUntil(t, "Ctrl+D").find("reading inputs from the terminal"),
            std::string::npos);
  EXPECT_EQ(write(t.master, "\x04", 1), 1);  // the end of the input
  EXPECT_EQ(PressEnterAndWait(t), 0);
  EXPECT_EQ(Mantika({"inspect", "--type", "single"}, "1\n").err, "");
#endif
}

}  // namespace
}  // namespace mantika::test
