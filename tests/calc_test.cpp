// mantika calc as a student uses it: random expressions in every type, each step held
// against exact fractions computed here (and the whole against the machine's own float,
// double and long double), the examples of the manual, and the errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core_support.h"
#include "fraction_support.h"
#include "hex_codec.h"
#include "process_support.h"

namespace mantika::test {
namespace {

// Runs the program under test once: args go on its command line, input goes in through a pipe, and
// the tests then read the exit code, the output and the error text from the Outcome.
Outcome Mantika(const std::vector<std::string>& args, const std::string& input = "") {
  return RunProcess(MANTIKA_CLI, input, Output::Pipe, Input::Pipe, args);
}

// The first value of `key` at or after `from` in a JSON line: a string's characters, a
// number's or a literal's text; nothing when the key is not there.
std::optional<std::string> Field(const std::string& line, const std::string& key,
                                 std::size_t from = 0) {
  // The quotes around the key are part of the search, so "value" does not match inside
  // "exact_value". The single space after the colon is part of it too: a change in the JSON's
  // spacing would make each lookup come back empty.
  const std::string quoted = "\"" + key + "\": ";
  const std::size_t at = line.find(quoted, from);
  if (at == std::string::npos) return std::nullopt;
  std::size_t i = at + quoted.size();
  if (line[i] == '"') {
    // A string runs to the next quote mark, with no unescaping.
    const std::size_t end = line.find('"', i + 1);
    return line.substr(i + 1, end - i - 1);
  }
  // A bare value ends at the first comma or closing brace, which suits numbers, true, false and
  // null. An array would be cut at its first comma, so HoldCalculation reads the operand list by
  // itself.
  const std::size_t end = line.find_first_of(",}", i);
  return line.substr(i, end - i);
}

ByteImage ImageOfHex(const std::string& hex) { return Bytes(hex); }

// A random expression with the value the test computes for it: a tree whose leaves are
// decimal texts.
struct Node {
  char op = 0;  // 0 a number, + - * / n (negate) s (sqrt) f (fma)
  // Filled for a leaf only; an operator node leaves it empty and has its operands in args, in the
  // order they are written.
  std::string text;
  std::vector<Node> args;
};

// Draws random trees and writes them as the program's input. The sequence depends on the seed
// alone, so a failing expression comes back on the next run.
class Expressions {
 public:
  explicit Expressions(std::uint64_t seed) : random_(seed) {}

  // Builds a tree with at most `depth` operators on a path from the root to a leaf. A quarter of
  // the nodes above the bottom become leaves early, so small expressions occur as well.
  Node Next(int depth) {
    const std::uint64_t r = random_();
    if (depth == 0 || r % 4 == 0) return {0, Number(), {}};
    // The four two-operand signs are listed twice, so each has 2 chances in 11, while negation,
    // root and fma have 1 in 11 each. The choice uses bits from the eighth up, apart from the low
    // two that decided on a leaf.
    const char ops[] = {'+', '-', '*', '/', '+', '-', '*', '/', 'n', 's', 'f'};
    Node n{ops[(r >> 8) % std::size(ops)], "", {}};
    const int count = n.op == 'f' ? 3 : n.op == 'n' || n.op == 's' ? 1 : 2;
    for (int i = 0; i < count; ++i) n.args.push_back(Next(depth - 1));
    return n;
  }

  // Writes parentheses around each two-operand node, so the program must parse back exactly this
  // tree whatever its precedence rules are; LinesTypesAndUsage tests precedence. The lowest bit of
  // style picks the typographic or the ASCII sign, and each level down uses the next bit: style 5
  // (binary 101) gives × at the root, * one level below and × again under that. The same style
  // gives the same text, so messages can rebuild the input line.
  static std::string Text(const Node& n, std::uint64_t style) {
    const auto arg = [&](std::size_t i) { return Text(n.args[i], style >> 1); };
    switch (n.op) {
      case 0:
        return n.text;
      case 'n':
        return "-(" + arg(0) + ")";
      case 's':
        return "sqrt(" + arg(0) + ")";
      case 'f':
        return "fma(" + arg(0) + ", " + arg(1) + ", " + arg(2) + ")";
      case '*':
        return "(" + arg(0) + (style & 1 ? " × " : "*") + arg(1) + ")";
      case '/':
        return "(" + arg(0) + (style & 1 ? " ÷ " : " / ") + arg(1) + ")";
      default:
        return "(" + arg(0) + " " + n.op + " " + arg(1) + ")";
    }
  }

 private:
  // Two draws in three come from the pool, which holds signed zeros and values at the edges of the
  // types: 65504 is the largest half, 4.9e-324 is read as double's smallest denormal, and 1e4000
  // fits only in extended. The rest are random decimals.
  std::string Number() {
    static const char* const pool[] = {
        "0.1",  "0.2",    "0.3",   "1",      "3",        "10",        "1e16",    "1e-16",
        "2.5",  "7e-3",   "0",     "-0",     "-0.1",     "123456789", "1e30",    "1e-30",
        "0.5",  "65504",  "448",   "1e-5",   "4.9e-324", "1e-310",    "1.5e-45", "6e-8",
        "1e38", "3.4e38", "1e300", "1e-300", "2",        "-3",        "0.7",     "1e4000"};
    const std::uint64_t r = random_();
    if (r % 3 != 0) return pool[(r >> 4) % std::size(pool)];
    // d.ddd e±k
    std::string text = std::to_string(1 + (r >> 8) % 9) + "." + std::to_string((r >> 16) % 100000);
    // The exponent is the remainder by 81 less 40, so it runs from -40 to 40.
    return text + "e" + std::to_string(static_cast<int>((r >> 40) % 81) - 40);
  }

  std::mt19937_64 random_;
};

// The exact value of the tree; nothing where it has none (a root that is no fraction, a
// division by zero).
std::optional<Fraction> Exact(const Node& n) {
  // A leaf counts as the decimal that was typed, not as the value some type stores for it: 0.1 is
  // one tenth here.
  if (n.op == 0) return FractionOfDecimal(n.text);
  std::vector<Fraction> a;
  for (const Node& arg : n.args) {
    const std::optional<Fraction> v = Exact(arg);
    // One operand without an exact value leaves the whole tree above it without one.
    if (!v) return std::nullopt;
    a.push_back(*v);
  }
  switch (n.op) {
    case '+':
      return Plus(a[0], a[1]);
    case '-':
      return Plus(a[0], Negated(a[1]));
    case '*':
      return Times(a[0], a[1]);
    case '/': {
      if (a[1].num.IsZero()) return std::nullopt;
      // A Fraction is num / den × 2^e, so dividing crosses the numerators and denominators and
      // subtracts the exponents. The check above keeps the new denominator from being zero.
      Fraction q{a[0].negative != a[1].negative, a[0].num, a[1].num, a[0].e - a[1].e};
      q.num.Multiply(a[1].den);
      q.den.Multiply(a[0].den);
      return q;
    }
    case 'n':
      return Negated(a[0]);
    case 'f':
      return Plus(Times(a[0], a[1]), a[2]);
    // Even a perfect square such as sqrt(4) counts as having no value here, so HoldCalculation
    // ends before the summary's exact value for a tree that holds a root.
    default:
      return std::nullopt;  // a root: only compared step by step
  }
}

// The tree on the machine, the leaves taken from the bytes the program read them to.
template <class T>
T OnTheMachine(const Node& n, const std::vector<T>& leaves, std::size_t& next) {
  // `next` is shared by the whole recursion: each leaf takes the following stored value. The
  // leaves must therefore be in the left-to-right order in which this walk meets them.
  if (n.op == 0) return leaves[next++];
  std::vector<T> a;
  for (const Node& arg : n.args) a.push_back(OnTheMachine(arg, leaves, next));
  // Volatile operands are read at run time, so the compiler can neither fold an operation in
  // advance nor fuse a product with the sum that uses it, which would drop a rounding. Operands
  // the operator lacks are zero and go unused.
  volatile T x = a[0], y = a.size() > 1 ? a[1] : T(0), z = a.size() > 2 ? a[2] : T(0);
  switch (n.op) {
    case '+':
      return x + y;
    case '-':
      return x - y;
    case '*':
      return x * y;
    case '/':
      return x / y;
    case 'n':
      // Negation flips the sign bit, so 0 becomes -0; a subtraction from zero would give +0.
      return -x;
    case 's':
      // The cast hands over a plain T, so the overload of T's own precision runs: a float root is
      // computed as float.
      return std::sqrt(static_cast<T>(x));
    default:
      // Rounds once, after the sum; x * y + z would round the product as well.
      return std::fma(static_cast<T>(x), static_cast<T>(y), static_cast<T>(z));
  }
}

// Searches the whole tree, since a root may stand below other operators.
bool HasRoot(const Node& n) {
  if (n.op == 's') return true;
  for (const Node& a : n.args) {
    if (HasRoot(a)) return true;
  }
  return false;
}

// A decimal expansion as the JSON gives it, against the fraction it stands for: every
// digit where it ends, a period that really repeats, or else the digits cut from it.
void ExpectExpansion(const std::string& line, std::size_t from, const Fraction& exact,
                     const std::string& where) {
  // `from` is where the enclosing JSON object begins, so the three keys are read from that object
  // and not from an earlier one in the line. They must be there, as the results are dereferenced
  // unchecked.
  const std::string digits = *Field(line, "decimal", from);
  const bool ends = *Field(line, "ends", from) == "true";
  const std::string start = *Field(line, "period_start", from);
  if (ends) {
    EXPECT_TRUE(SameValue(FractionOfDecimal(digits), exact)) << where << ": " << digits;
    return;
  }
  Fraction shown = FractionOfDecimal(digits);
  if (start != "null") {
    // digits = whole.prefix period: the value is (whole.prefix + period / (10^L - 1)) / 10^s.
    const std::size_t point = digits.find('.');
    // s is the number of decimal places before the period starts. For 1/6, written "0.16" with s =
    // 1, the head is "0.1" and the period "6"; for 1/3, written "0.3" with s = 0, the head is "0."
    // and the period "3".
    const auto s = static_cast<std::size_t>(std::stoll(start));
    const std::string period = digits.substr(point + 1 + s);
    const std::string head = digits.substr(0, point + 1 + s);
    // The period is read as a whole number and its length is taken from the text, so leading zeros
    // count: "09" for 1/11 is 9 over 99.
    Fraction repeat = FractionOfDecimal(period);
    BigUint nines = BigUint::PowerOfTen(static_cast<int>(period.size()));
    nines.Subtract(BigUint(1));
    repeat.den.Multiply(nines);
    // Division by 10^s is split in two: the factor 2^s comes off the binary exponent here, and 5^s
    // goes into the denominator below.
    repeat.e -= static_cast<std::int64_t>(s);
    BigUint fives = BigUint::PowerOfTen(static_cast<int>(s));
    // 10^s shifted right by s bits is exactly 5^s, with nothing lost. In the 1/6 example the
    // repeating part becomes 6 / (9 × 5) / 2 = 6/90, and 0.1 + 6/90 = 1/6.
    fives.ShiftRight(static_cast<int>(s));
    repeat.den.Multiply(fives);
    // The added zero leaves the value alone and gives a head that ends in the point, such as "0.",
    // a digit after it.
    Fraction value = FractionOfDecimal(head + "0");
    // The minus sign stands in the head only, while the repeating part is positive. Without
    // clearing it, -1/6 would come out as -0.1 + 0.0666… instead of growing in magnitude. The sign
    // is then copied from the exact value, so this branch compares magnitudes.
    value.negative = false;
    value = Plus(value, repeat);
    value.negative = exact.negative;
    EXPECT_TRUE(SameValue(value, exact)) << where << ": the period of " << digits;
    return;
  }
  // Cut: the exact value lies between the digits and one unit of the last place more.
  const std::size_t point = digits.find('.');
  const std::int64_t places =
      point == std::string::npos ? 0 : static_cast<std::int64_t>(digits.size() - point - 1);
  // One unit of the last digit shown: "0.142" has three places, so the unit is 0.001 and the exact
  // magnitude must lie from 0.142 up to, but not including, 0.143.
  Fraction unit = FractionOfDecimal("1e-" + std::to_string(places));
  EXPECT_LE(CompareMagnitudes(shown, exact), 0) << where << ": " << digits;
  // The shown value is rebuilt as positive before the unit is added; with a negative one the sum
  // would move toward zero.
  EXPECT_LT(CompareMagnitudes(exact, Plus(Fraction{false, shown.num, shown.den, shown.e}, unit)), 0)
      << where << ": " << digits;
}

// Every step of one calculation's JSON against fractions, and its summary.
void HoldCalculation(RealKind kind, const Node& tree, const std::vector<std::string>& lines,
                     const std::string& text) {
  // Step n of the output is stored at index n - 1, which is how later steps find their operands.
  std::vector<Fraction> values;  // each step's value, exact
  std::vector<ByteImage> images;
  for (const std::string& line : lines) {
    if (line.find("\"summary\": true") != std::string::npos) break;
    const std::string stepKind = *Field(line, "kind");
    const ByteImage image = ImageOfHex(*Field(line, "bytes"));
    const std::string value = *Field(line, "value");
    const std::string where = text + " in " + TypeName(kind) + ", step " + *Field(line, "step");
    images.push_back(image);
    const bool finite = value != "nan" && value != "inf" && value != "-inf" && value != "none";
    // A NaN, an infinity or a missing value still takes a place in the list, or the indices of
    // later steps would shift.
    values.push_back(finite ? FractionOfDecimal(value) : Fraction{});
    if (finite) {
      // The decimal value and the bytes are two accounts of the same number, and they must agree
      // exactly, so the decimal may not be shortened.
      EXPECT_TRUE(SameValue(values.back(), ValueOf(kind, image))) << where << ": the value";
    }
    // Number steps and outcomes other than "rounded" stop here, after their value has been stored
    // for the steps that use them.
    if (stepKind != "operation" || *Field(line, "outcome") != "rounded") continue;
    // The operands, exactly as the steps before stored them.
    std::vector<Fraction> a;
    // The offset 13 is the length of the searched text, so what remains starts at the first step
    // number.
    const std::string operands = line.substr(line.find("\"operands\": [") + 13);
    for (std::size_t i = 0; operands[i] != ']';) {
      const std::size_t end = operands.find_first_of(",]", i);
      a.push_back(values[std::stoul(operands.substr(i, end - i)) - 1]);
      // For "1, 2]" the first pass reads 1 and skips the comma and the space; the second reads 2
      // and stops on the bracket, which ends the loop.
      i = operands[end] == ',' ? end + 2 : end;
    }
    const std::string op = *Field(line, "operation");
    Expected expected;
    if (op == "sqrt") {
      const Fraction x = a[0];
      // No root is computed: a candidate v is judged by comparing v² with x, which is exact. The
      // sign is that of x, since the root of -0 is -0. The final 0 is where the search starts, so
      // the expected result takes nothing from the program's own.
      expected = Nearest(
          kind, x.negative, x.num.IsZero(),
          [&](const Fraction& v) { return -CompareMagnitudes(Times(v, v), x); }, 0);
    } else {
      // Computed from the operands as they were stored, with their earlier rounding errors, so
      // each step answers for its own rounding alone.
      Fraction exact;
      if (op == "add") exact = Plus(a[0], a[1]);
      if (op == "subtract") exact = Plus(a[0], Negated(a[1]));
      if (op == "multiply") exact = Times(a[0], a[1]);
      if (op == "fma") exact = Plus(Times(a[0], a[1]), a[2]);
      if (op == "divide") {
        exact = {a[0].negative != a[1].negative, a[0].num, a[1].num, a[0].e - a[1].e};
        exact.num.Multiply(a[1].den);
        exact.den.Multiply(a[0].den);
      }
      ExpectExpansion(line, line.find("\"exact\": {"), exact, where);
      expected = NearestTo(kind, exact);
      // The two values around the exact result, and the result one of them.
      const std::size_t toward = line.find("\"toward_zero\": {");
      const std::size_t away = line.find("\"away_from_zero\": {");
      const std::string towardBytes = *Field(line, "bytes", toward);
      const std::string awayBytes = *Field(line, "bytes", away);
      EXPECT_TRUE(*Field(line, "bytes") == towardBytes || *Field(line, "bytes") == awayBytes)
          << where;
      // Equality is allowed, because an exact result that the type can hold may be its own
      // neighbour.
      EXPECT_LE(CompareMagnitudes(ValueOf(kind, ImageOfHex(towardBytes)), exact), 0) << where;
      // Past the largest number the outer neighbour is an infinity, or a NaN in a format without
      // one, and neither can be compared as a fraction.
      const std::string awayValue = *Field(line, "value", away);
      if (awayValue.find("inf") == std::string::npos && awayValue != "nan") {
        EXPECT_GE(CompareMagnitudes(ValueOf(kind, ImageOfHex(awayBytes)), exact), 0) << where;
      }
      // A zero's sign follows the operation's own rules; the table of special cases holds it.
      if (exact.num.IsZero()) continue;
    }
    EXPECT_EQ(Hex(image, ByteSize(kind)), Hex(expected.image, ByteSize(kind)))
        << where << " (" << op << ")";
  }
  // The summary: the result, and the exact value of the typed expression rounded once.
  const std::string& summary = lines.back();
  // A fatal assertion leaves this function only; the calling test goes on with its next
  // expression.
  ASSERT_NE(summary.find("\"summary\": true"), std::string::npos) << text;
  // Starts from the typed decimals instead of the stored operands, so it can differ from the last
  // step: for 0.1 + 0.2 in double the steps end in …34, while 0.3 rounded once ends in …33.
  const std::optional<Fraction> exact = Exact(tree);
  if (!exact || HasRoot(tree)) return;
  const std::size_t at = summary.find("\"exact_value\": {");
  ASSERT_NE(at, std::string::npos) << text << " in " << TypeName(kind);
  ExpectExpansion(summary, at, *exact, text + " in " + TypeName(kind) + ", the exact value");
  const std::size_t rounded = summary.find("\"correctly_rounded\": {");
  const Expected nearest = NearestTo(kind, *exact);
  // An exact zero is left out, since the fraction alone does not settle which of the two zeros is
  // due.
  if (!exact->num.IsZero()) {
    EXPECT_EQ(*Field(summary, "bytes", rounded), ImageToHexAscii(kind, nearest.image))
        << text << " in " << TypeName(kind) << ": rounded once";
  }
}

TEST(Calc, RandomExpressionsAgainstExactFractionsAndTheMachine) {
  Expressions expressions(5);
  const int count = 60;
  for (int k = 0; k < RealKindCount; ++k) {
    const auto kind = KindAt(k);
    std::vector<Node> trees;
    std::string input;
    for (int i = 0; i < count; ++i) {
      trees.push_back(expressions.Next(3));
      input += Expressions::Text(trees.back(), static_cast<std::uint64_t>(i)) + "\n";
    }
    const Outcome o = Mantika({"calc", "--json", "--mark", ".", "--type", TypeName(kind)}, input);
    std::vector<std::string> group;
    std::size_t index = 0, computed = 0;
    for (const std::string& line : Lines(o.out)) {
      group.push_back(line);
      const bool error = line.find("\"error\": null") == std::string::npos;
      if (!error && line.find("\"summary\": true") == std::string::npos) continue;
      const Node& tree = trees[index];
      const std::string text = Expressions::Text(tree, index);
      ++index;
      if (error) {
        // The windows' reading refuses numbers past its types' range; nothing else fails.
        EXPECT_EQ(*Field(line, "error_code"), "overflow") << text << " in " << TypeName(kind);
        group.clear();
        continue;
      }
      ++computed;
      HoldCalculation(kind, tree, group, text);
#if defined(__x86_64__)
      // The machine's own types, from the same leaves.
      std::vector<ByteImage> leaves;
      for (const std::string& l : group) {
        if (*Field(l, "kind") == "number") leaves.push_back(ImageOfHex(*Field(l, "bytes")));
      }
      const ByteImage result = ImageOfHex(*Field(group.back(), "bytes"));
      const auto machine = [&]<class T>(T) {
        std::vector<T> values;
        for (const ByteImage& leaf : leaves) {
          T v;
          std::memcpy(&v, leaf.data(), static_cast<std::size_t>(ByteSize(kind)));
          values.push_back(v);
        }
        std::size_t next = 0;
        const T r = OnTheMachine(tree, values, next);
        ByteImage image{};
        std::memcpy(image.data(), &r, static_cast<std::size_t>(ByteSize(kind)));
        return image;
      };
      ByteImage own{};
      if (kind == Single) own = machine(0.0f);
      if (kind == Double) own = machine(0.0);
      if (kind == Extended) own = machine(0.0L);
#ifdef __MINGW32__
      // MinGW's fma functions are not correctly rounded (one ulp off now and then): an
      // expression with fma is held against exact fractions only there.
      const bool machineRoundsRight = text.find("fma(") == std::string::npos;
#else
      const bool machineRoundsRight = true;
#endif
      if (IsX87(kind) && machineRoundsRight) {
        EXPECT_EQ(ImageToHexAscii(kind, result), ImageToHexAscii(kind, own))
            << text << " in " << TypeName(kind);
      }
#endif
      group.clear();
    }
    EXPECT_EQ(index, trees.size()) << TypeName(kind);
    EXPECT_GT(computed, trees.size() / 2) << TypeName(kind);
  }
}

// A cast rounds its operand's value once to the expression's type: double(0x...) in single
// is the machine's own conversion of a double to a float; and what the cast gives, the rest of
// the expression computes with.
TEST(Calc, CastsRoundOnceAsTheMachineConverts) {
  std::mt19937_64 random(20270103);
  std::vector<double> doubles = {0.1, 1e-40, -1e300, 3.4028235677973366e38, 0.0, -0.0};
  for (int i = 0; i < 300; ++i) {
    const std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (d == d) doubles.push_back(d);
  }
  std::string input;
  for (const double d : doubles) {
    ByteImage image{};
    std::memcpy(image.data(), &d, sizeof d);
    std::string hex = ImageToHexAscii(Double, image);
    std::erase(hex, ' ');
    input += "double(0x" + hex + ")\n";
  }
  const Outcome o = Mantika({"calc", "--json", "--type", "single"}, input);
  std::size_t index = 0;
  for (const std::string& line : Lines(o.out)) {
    if (line.find("\"summary\": true") == std::string::npos) continue;
    ASSERT_LT(index, doubles.size());
    const float f = static_cast<float>(doubles[index]);
    ByteImage expected{};
    std::memcpy(expected.data(), &f, sizeof f);
    EXPECT_EQ(*Field(line, "bytes"), ImageToHexAscii(Single, expected)) << doubles[index];
    ++index;
  }
  EXPECT_EQ(index, doubles.size());
  // bfloat16 has no machine type here: single's 0.1 rounded to it is 0.10009765625, which
  // plus 1 rounds to 1.1015625 (bfloat16's neighbours of 1.1 are 1.09375 and 1.1015625).
  const Outcome sum = Mantika({"calc", "--type", "bfloat16", "--mark", ".", "single(0.1) + 1"});
  EXPECT_NE(sum.out.find("(step 1 as bfloat16, rounded once)"), std::string::npos);
  EXPECT_NE(sum.out.find("Result: 3F 8D = 1.1015625"), std::string::npos) << sum.out;
  EXPECT_EQ(Mantika({"calc", "--x87", "single(1)"}).exitCode, 1);
}

// Lines of the text that say what each example is for.
std::vector<std::string> Matching(const std::string& out, const std::vector<std::string>& starts) {
  // Keeps the output's order. The texts are looked for anywhere in the line, and a line that
  // contains two of them is listed twice, so callers choose texts that do not overlap.
  std::vector<std::string> found;
  for (const std::string& line : Lines(out)) {
    for (const std::string& s : starts) {
      if (line.find(s) != std::string::npos) found.push_back(line);
    }
  }
  return found;
}

TEST(Calc, TheStepsOfPointOnePlusPointTwo) {
  const Outcome o = Mantika({"calc", "--mark", ".", "--lang", "en", "0.1", "+", "0.2"});
  // Holds the full text, spacing included. The exact sum lies midway between the doubles ending in
  // …33 and …34, and the tie goes to …34, whose last bit is 0. The typed 0.3 is nearer to …33,
  // hence the 1 ulp at the end.
  EXPECT_EQ(o.out,
            "0.1 + 0.2 in double\n"
            " 1. 0.1 is read as double: 3F B9 99 99 99 99 99 9A = "
            "0.1000000000000000055511151231257827021181…\n"
            "      the typed number is rounded up by 0.4 ulp\n"
            " 2. 0.2 is read as double: 3F C9 99 99 99 99 99 9A = "
            "0.2000000000000000111022302462515654042363…\n"
            "      the typed number is rounded up by 0.4 ulp\n"
            " 3. 0.1 + 0.2 (step 1 + step 2)\n"
            "      operands: 0.1000000000000000055511151231257827021181…; "
            "0.2000000000000000111022302462515654042363…\n"
            "      exact result: 0.3000000000000000166533453693773481063544…\n"
            "      kept bits: 1.0011001100110011001100110011001100110011001100110011 × 2^-2, guard "
            "bit 1, sticky bit 0\n"
            "      rounding: exactly halfway: to the even neighbour, up\n"
            "      rounded: 3F D3 33 33 33 33 33 34 = 0.3000000000000000444089209850062616169452…\n"
            "      shortest text: 0.30000000000000004\n"
            "      error: +0.5 ulp\n"
            "      flags: inexact\n"
            " 4. Result: 3F D3 33 33 33 33 33 34 = 0.3000000000000000444089209850062616169452…\n"
            "      shortest text: 0.30000000000000004\n"
            "      flags raised: inexact\n"
            "      the exact value of the expression: 0.3\n"
            "      rounded once to double it is 3F D3 33 33 33 33 33 33 = "
            "0.2999999999999999888977697537484345957636…\n"
            "      the result is 1 ulp above it\n"
            "      relative error of the result: +1.4803e-16\n"
            "\n");
  EXPECT_EQ(o.exitCode, 0);
  // The same steps in Russian, the numbers as they are.
  const Outcome ru = Mantika({"calc", "--mark", ".", "--lang", "ru", "0.1 + 0.2"});
  EXPECT_EQ(
      ru.out,
      "0.1 + 0.2 в double\n"
      " 1. 0.1 читается как double: 3F B9 99 99 99 99 99 9A = "
      "0.1000000000000000055511151231257827021181…\n"
      "      введённое число округлено вверх на 0.4 ulp\n"
      " 2. 0.2 читается как double: 3F C9 99 99 99 99 99 9A = "
      "0.2000000000000000111022302462515654042363…\n"
      "      введённое число округлено вверх на 0.4 ulp\n"
      " 3. 0.1 + 0.2 (шаг 1 + шаг 2)\n"
      "      операнды: 0.1000000000000000055511151231257827021181…; "
      "0.2000000000000000111022302462515654042363…\n"
      "      точный результат: 0.3000000000000000166533453693773481063544…\n"
      "      сохраняемые биты: 1.0011001100110011001100110011001100110011001100110011 × 2^-2, "
      "защитный бит 1, бит «липкий» 0\n"
      "      округление: ровно посередине: к чётному соседу, вверх\n"
      "      округлено: 3F D3 33 33 33 33 33 34 = 0.3000000000000000444089209850062616169452…\n"
      "      кратчайший текст: 0.30000000000000004\n"
      "      погрешность: +0.5 ulp\n"
      "      флаги: неточность\n"
      " 4. Результат: 3F D3 33 33 33 33 33 34 = 0.3000000000000000444089209850062616169452…\n"
      "      кратчайший текст: 0.30000000000000004\n"
      "      поднятые флаги: неточность\n"
      "      точное значение выражения: 0.3\n"
      "      округлённое один раз до double, оно равно 3F D3 33 33 33 33 33 33 = "
      "0.2999999999999999888977697537484345957636…\n"
      "      результат на 1 ulp выше\n"
      "      относительная погрешность результата: +1.4803e-16\n"
      "\n");
  // With the comma, every number of the steps has it: the ulps and the kept bits too.
  const Outcome comma = Mantika({"calc", "--mark", ",", "--lang", "ru", "0,1 + 0,2"});
  EXPECT_EQ(Matching(comma.out, {"вверх на", "биты:", "погрешность"}),
            (std::vector<std::string>{
                "      введённое число округлено вверх на 0,4 ulp",
                "      введённое число округлено вверх на 0,4 ulp",
                "      сохраняемые биты: 1,0011001100110011001100110011001100110011001100110011 × "
                "2^-2, защитный бит 1, бит «липкий» 0",
                "      погрешность: +0,5 ulp",
                "      относительная погрешность результата: +1,4803e-16"}));
}

TEST(Calc, TheManualsExamples) {
  // Fixes the decimal mark and the language, so the expected lines do not depend on the machine's
  // settings. Options given by a case follow these and come before the expression.
  const auto run = [](std::vector<std::string> args) {
    args.insert(args.begin(), {"calc", "--mark", ".", "--lang", "en"});
    return Mantika(args).out;
  };
  // 1e16 + 1 is a tie in double, rounded to the even 1e16: the exact value rounded once.
  EXPECT_EQ(
      Matching(run({"1e16 + 1"}), {"rounding:", "Result:", "      the result"}),
      (std::vector<std::string>{"      rounding: exactly halfway: to the even neighbour, down",
                                " 4. Result: 43 41 C3 79 37 E0 80 00 = 10000000000000000",
                                "      the result is the exact value correctly rounded"}));
  // (1 + 1e-16) - 1: the 1e-16 is lost in the first sum.
  EXPECT_EQ(Matching(run({"(1 + 1e-16) - 1"}), {"Result:", "      the result", "relative"}),
            (std::vector<std::string>{" 6. Result: 00 00 00 00 00 00 00 00 = 0",
                                      "      the result lies 4367597403136100796 values of the "
                                      "type below it",
                                      "      relative error of the result: -1"}));
  // A catastrophic cancellation: every digit of the difference is the sum's rounding error.
  EXPECT_EQ(Matching(run({"(1 + 1e-15) - 1"}), {"relative error"}),
            (std::vector<std::string>{"      relative error of the result: +0.110223"}));
  // The stored third is (2^54 - 1) / 3 / 2^54, so three times it is 1 - 2^-54, midway between 1 -
  // 2^-53 and 1. The tie goes to the even 1, and the two roundings cancel out.
  EXPECT_EQ(Matching(run({"1/3 × 3"}), {"Result:", "      the result"}),
            (std::vector<std::string>{" 6. Result: 3F F0 00 00 00 00 00 00 = 1",
                                      "      the result is the exact value correctly rounded"}));
  // On the x87 the sum is rounded to extended, then stored: a double rounding to 1, where
  // one rounding gives the next double above 1.
  EXPECT_EQ(Matching(run({"--x87", "1 + 1.1102230246251568e-16"}), {"Result:", "      the result"}),
            (std::vector<std::string>{" 5. Result: 3F F0 00 00 00 00 00 00 = 1",
                                      "      the result is 1 ulp below it"}));
  // The second number is just above 2^-53, half the gap over 1, so one rounding goes up. Extended
  // loses that small excess and leaves an exact tie, which storing sends down to 1. That store is
  // also a step of its own, hence result number 5 above and 4 here.
  EXPECT_EQ(
      Matching(run({"1 + 1.1102230246251568e-16"}), {"Result:"}),
      (std::vector<std::string>{
          " 4. Result: 3F F0 00 00 00 00 00 01 = 1.000000000000000222044604925031308084726…"}));
}

TEST(Calc, ErrorsPointAtTheirColumn) {
  struct Case {
    std::string expression, code, message;
    int column;
  };
  const Case cases[] = {
      {"1 + * 2", "expected_operand", "column 5: a number, '(' or a function was expected, not '*'",
       5},
      {"1 +", "expected_operand", "column 4: the expression ends where a number was expected", 4},
      {"1 2", "expected_operator", "column 3: an operator was expected, not '2'", 3},
      {"(1 + 2", "unclosed_parenthesis", "column 1: this parenthesis is not closed", 1},
      {"2 × (1 ÷ 3))", "unmatched_parenthesis", "column 12: ')' closes no parenthesis", 12},
      {"1 # 2", "unexpected_character", "column 3: '#' is not part of an expression", 3},
      {"cos(1)", "unknown_function",
       "column 1: no function 'cos' (there are sqrt, fma and a named type's cast, single(x))", 1},
      {"fma(1, 2)", "argument_count", "column 1: fma takes 3 arguments", 1},
      {"sqrt 2", "expected_parenthesis", "column 6: '(' was expected after the function's name", 6},
      {"1 + 1.5.2", "expected_operator", "column 8: an operator was expected, not '.'", 8},
      {"1 + 1e999", "overflow", "column 5: '1e999': Floating point overflow.", 5},
      {"2 * 1e99999", "not_a_number", "column 5: '1e99999' is not a valid floating point value.",
       5},
      {"1 + 0x3FF0", "hex_length", "column 5: 0x3FF0 has 4 hex digits; double takes 16", 5},
      {"", "empty", "the expression is empty", 1},
  };
  for (const Case& c : cases) {
    const Outcome text = Mantika({"calc", "--mark", ".", c.expression});
    EXPECT_EQ(text.out, "error: " + c.message + "\n") << c.expression;
    EXPECT_EQ(text.exitCode, 1) << c.expression;
    const Outcome json = Mantika({"calc", "--json", "--mark", ".", c.expression});
    EXPECT_EQ(Field(json.out, "error_code"), c.code) << c.expression;
    EXPECT_EQ(Field(json.out, "column"), std::to_string(c.column)) << c.expression;
  }
  // Too deep, too long: refused at once.
  EXPECT_EQ(Field(Mantika({"calc", "--json", std::string(5000, '(') + "1"}).out, "error_code"),
            "too_deep");
  std::string sum = "1";
  for (int i = 0; i < 1200; ++i) sum += "+1";
  EXPECT_EQ(Field(Mantika({"calc", "--json", sum}).out, "error_code"), "too_long");
}

TEST(Calc, LinesTypesAndUsage) {
  // Each line one expression; a bad line does not stop the others; with all, each type.
  Outcome o =
      Mantika({"calc", "--type", "all", "--mark", ",", "--json"}, "1,5 + 1\nfma(1,5; 2; 3)\n1 +\n");
  // Three lines times three types. With the comma as decimal mark, semicolons separate fma's
  // arguments: 1.5 × 2 + 3 = 6. The expected order shows that each expression goes through all its
  // types before the next begins, and that JSON values keep the point.
  std::vector<std::string> summaries, errors;
  for (const std::string& line : Lines(o.out)) {
    if (line.find("\"summary\": true") != std::string::npos)
      summaries.push_back(*Field(line, "value"));
    if (line.find("\"error\": null") == std::string::npos) errors.push_back(*Field(line, "type"));
  }
  EXPECT_EQ(summaries, (std::vector<std::string>{"2.5", "2.5", "2.5", "6", "6", "6"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"single", "double", "extended"}));
  // One bad line is enough for exit code 1, though the other two gave results.
  EXPECT_EQ(o.exitCode, 1);
  // --x87 belongs to the x87's types.
  o = Mantika({"calc", "--x87", "--type", "half", "1"});
  // A wrong combination of options exits with 2 and explains itself on the error stream, unlike a
  // bad expression, which exits with 1.
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_NE(o.err.find("half has no x87"), std::string::npos);
  // Precedence and signs: 2 - 3 - 4 = -5, 8 / 4 / 2 = 1, 1 + 2 * 3 = 7, -2 * -3 = 6.
  for (const auto& [expression, value] :
       std::vector<std::pair<std::string, std::string>>{{"2 - 3 - 4", "-5"},
                                                        {"8 / 4 / 2", "1"},
                                                        {"1 + 2 * 3", "7"},
                                                        {"-2 * -3", "6"},
                                                        {"-(2 - 3) - −4", "5"},
                                                        {"sqrt(16) + fma(2, 3, 4)", "14"},
                                                        {"-0 + -0", "-0"}}) {
    // On standard input an expression that begins with a minus cannot be taken for an option.
    o = Mantika({"calc", "--json", "--mark", "."}, expression + "\n");
    // The summary is the last line, and its value is compared as text, so -0 and 0 are told apart.
    EXPECT_EQ(Field(Lines(o.out).back(), "value"), value) << expression;
  }
}

}  // namespace
}  // namespace mantika::test
