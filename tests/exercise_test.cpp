// Practice: every generated task's answer held against exact fractions computed here, and
// the mistakes students make — each a wrong answer made here from the right one — diagnosed
// as that mistake over many tasks of every type, kind and level; then mantika exercise and
// check as processes, their answers against inspect, explain and calc.
#include "exercise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "answer_check.h"
#include "class_words.h"
#include "core_support.h"
#include "exact_answer.h"
#include "exercise_lines.h"
#include "fraction_support.h"
#include "hand_in.h"
#include "hex_codec.h"
#include "mistake_words.h"
#include "process_support.h"
#include "text.h"
#include "type_names.h"
#include "value_report.h"

namespace mantika::test {
namespace {

// The types tasks are set in: the eight, the other named ones but the scale, and formats by
// their widths at the edges of the grammar (no fraction bits, one exponent bit, a bias far
// from 1 either way, the widest).
const std::vector<RealKind>& PracticeTypes() {
  static const std::vector<RealKind> types = [] {
    std::vector<RealKind> all;
    for (int k = 0; k < NamedKindCount; ++k) {
      if (Practicable(KindAt(k))) all.push_back(KindAt(k));
    }
    for (const char* name : {"e4m3-ieee", "e3m0-finite", "e1m3-fn", "e2m0-fnuz", "e5m6-finite-b10",
                             "e8m3-ieee-b200", "e3m4-fn-b-3", "e10m40-fnuz", "e15m112-ieee"}) {
      all.push_back(KindNamed(name));
    }
    return all;
  }();
  return types;
}

// Tasks of every type, kind and level, from several seeds.
std::vector<Task> ManyTasks(int seeds, int count) {
  std::vector<Task> tasks;
  for (const RealKind type : PracticeTypes()) {
    for (int kind = 0; kind < TaskKindCount; ++kind) {
      for (int level = 1; level <= MaxLevel; ++level) {
        for (int seed = 0; seed < seeds; ++seed) {
          const TaskSet set{type, static_cast<TaskKind>(kind), level,
                            static_cast<std::uint32_t>(seed * 7919 + 13)};
          const std::vector<Task> made = MakeTasks(set, count);
          tasks.insert(tasks.end(), made.begin(), made.end());
        }
      }
    }
  }
  return tasks;
}

const std::vector<Task>& Tasks() {
  static const std::vector<Task> tasks = ManyTasks(6, 8);
  return tasks;
}

// What a task asks of what, as a student reads it.
std::string Question(const Task& t) {
  return std::string(AsksCode(t.asks)) + "|" + t.decimal + "|" + t.expression + "|" +
         (t.kind == TaskKind::ToBytes || t.kind == TaskKind::Operation
              ? ""
              : ImageToHexAscii(t.id.set.type, t.pattern));
}

// A set asks nothing twice where its kind and level hold enough questions (e4m3's and e5m2's
// classes at level 1 do not, nor a format of six bits: a handful of patterns), and each task's
// id alone gives the task the set gave.
TEST(Exercise, ASetAsksNothingTwiceAndEachIdStandsAlone) {
  for (const RealKind type : PracticeTypes()) {
    for (int kind = -1; kind < TaskKindCount; ++kind) {
      for (int level = 1; level <= MaxLevel; ++level) {
        for (std::uint32_t seed : {0u, 7u, 99u, 123456789u}) {
          const TaskSet set{
              type, kind < 0 ? std::nullopt : std::optional<TaskKind>(static_cast<TaskKind>(kind)),
              level, seed};
          const std::vector<Task> tasks = MakeTasks(set, 10);
          std::set<std::string> seen;
          for (const Task& t : tasks) seen.insert(Question(t));
          // A format of a few bits holds a handful of short numbers too.
          // A format without infinities has few special patterns to classify.
          // A format has a handful of facts of its own to ask, a level a few identities.
          const bool few = ((ByteSize(set.type) == 1 || !HasInfinity(set.type)) &&
                            set.kind == TaskKind::Classify) ||
                           BitCount(set.type) <= 6 || set.kind == TaskKind::Format ||
                           set.kind == TaskKind::Identity;
          if (!few) {
            EXPECT_EQ(seen.size(), tasks.size()) << TaskSetText(set);
          }
          for (const int i : {1, 5, 10}) {
            const Task alone = MakeTask({set, i});
            EXPECT_EQ(Question(alone), Question(tasks[static_cast<std::size_t>(i - 1)]))
                << TaskIdText(alone.id);
          }
        }
      }
    }
  }
}

// A value's place among the positive values: the exponent field above the fraction.
U128 KeyOf(RealKind kind, const ByteImage& image) {
  const RealFields f = DecodeFields(kind, image);
  return (U128{f.exponentField} << FractionBits(kind)) | f.fraction;
}

ByteImage Signed(RealKind kind, ByteImage image, bool sign) {
  RealFields f = DecodeFields(kind, image);
  f.sign = sign;
  return EncodeFields(kind, f);
}

// The value of a key with a sign: key 0 is the zero (always +0 where there is no -0).
ByteImage ImageOf(RealKind kind, U128 key, bool sign) {
  return Signed(kind, ImageOfKey(kind, key), sign && (key != 0 || HasNegativeZero(kind)));
}

// m * 2^e as a plain decimal, written here: m * 5^-e with the point -e places from the right.
std::string DecimalOf(bool negative, BigUint m, std::int64_t e) {
  if (e >= 0) {
    m.ShiftLeft(static_cast<int>(e));
    return (negative ? "-" : "") + m.ToDecimal();
  }
  BigUint five = BigUint::PowerOfTen(static_cast<int>(-e));
  five.ShiftRight(static_cast<int>(-e));
  m.Multiply(five);
  std::string digits = m.ToDecimal();
  const auto places = static_cast<std::size_t>(-e);
  if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
  digits.insert(digits.size() - places, ".");
  while (digits.back() == '0') digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  return (negative ? "-" : "") + digits;
}

std::string DecimalOf(const Fraction& f) {
  EXPECT_TRUE(Compare(f.den, BigUint(1)) == 0);
  return DecimalOf(f.negative, f.num, f.e);
}

// The exact value of one operation on the numbers as typed, or on the numbers stored.
struct OneOperation {
  char op = 0;  // + - × ÷ as + - * /, s for sqrt
  std::string a, b;
};

OneOperation Parse(const std::string& expression) {
  if (expression.rfind("sqrt(", 0) == 0) {
    return {'s', expression.substr(5, expression.size() - 6), ""};
  }
  const std::size_t first = expression.find(' ');
  const std::size_t second = expression.find(' ', first + 1);
  const std::string sign = expression.substr(first + 1, second - first - 1);
  const char op = sign == "+" ? '+' : sign == "-" ? '-' : sign == "×" ? '*' : '/';
  return {op, expression.substr(0, first), expression.substr(second + 1)};
}

std::optional<Fraction> Apply(char op, const Fraction& a, const Fraction& b) {
  switch (op) {
    case '+':
      return Plus(a, b);
    case '-':
      return Plus(a, Negated(b));
    case '*':
      return Times(a, b);
    case '/': {
      if (b.num.IsZero()) return std::nullopt;
      BigUint num = a.num, den = a.den;
      num.Multiply(b.den);
      den.Multiply(b.num);
      return Fraction{a.negative != b.negative, num, den, a.e - b.e};
    }
  }
  return std::nullopt;
}

bool Finite(RealKind kind, const ByteImage& image) {
  const RealClass c = ClassOf(kind, DecodeFields(kind, image));
  return c == RealClass::Zero || c == RealClass::Denormal || c == RealClass::Normal;
}

// The rounded answer's neighbour on the other side of the exact value, and whether the exact
// value was a tie or the answer lies above it in magnitude.
struct OtherSide {
  ByteImage image{};
  bool tie = false, up = false;
};

std::optional<OtherSide> OtherSideOf(RealKind kind, const Fraction& exact, const ByteImage& right) {
  if (!Finite(kind, right) || exact.num.IsZero()) return std::nullopt;
  const Fraction stored = ValueOf(kind, right);
  const int c = CompareMagnitudes(exact, stored);
  if (c == 0) return std::nullopt;
  const U128 key = KeyOf(kind, right);
  if (c < 0 && key == 0) return std::nullopt;
  const U128 other = c < 0 ? key - 1 : key + 1;
  if (other > LargestKey(kind)) return std::nullopt;
  OtherSide side{ImageOf(kind, other, exact.negative), false, c < 0};
  const Fraction a = ValueOf(kind, ImageOfKey(kind, key)),
                 b = ValueOf(kind, ImageOfKey(kind, other));
  Fraction middle = Plus(a, b);
  --middle.e;
  side.tie = CompareMagnitudes(exact, middle) == 0;
  return side;
}

// The right bytes for the task, computed here: the decimal's nearest value, the operation's
// result, the neighbour; nothing for the tasks answered with text.
std::optional<ByteImage> BytesComputedHere(const Task& t) {
  const RealKind kind = t.id.set.type;
  if (t.kind == TaskKind::ToBytes) return NearestTo(kind, FractionOfDecimal(t.decimal)).image;
  if (t.kind == TaskKind::Convert) return NearestTo(kind, ValueOf(t.source, t.pattern)).image;
  if (t.kind == TaskKind::Operation) {
    const OneOperation o = Parse(t.expression);
    if (o.op == 's') return std::nullopt;  // roots: the arithmetic's tests
    const ByteImage a = NearestTo(kind, FractionOfDecimal(o.a)).image;
    const ByteImage b = NearestTo(kind, FractionOfDecimal(o.b)).image;
    if (!Finite(kind, a) || !Finite(kind, b)) return std::nullopt;
    const std::optional<Fraction> exact = Apply(o.op, ValueOf(kind, a), ValueOf(kind, b));
    if (!exact) return std::nullopt;
    return NearestTo(kind, *exact).image;
  }
  if (t.asks == Asks::Next || t.asks == Asks::Previous) {
    const RealFields f = DecodeFields(kind, t.pattern);
    const U128 key = KeyOf(kind, t.pattern);
    const bool up = t.asks == Asks::Next;
    if (key == 0) return ImageOf(kind, 1, !up);
    // Up from a positive value, down from a negative one, the magnitude grows.
    const U128 to = up != f.sign ? key + 1 : key - 1;
    return ImageOf(kind, to, f.sign);
  }
  return std::nullopt;
}

TEST(Exercise, IdsReadBackAndNameTheSameTask) {
  for (const Task& t : Tasks()) {
    const std::optional<TaskId> id = ReadTaskId(TaskIdText(t.id));
    ASSERT_TRUE(id) << TaskIdText(t.id);
    const Task again = MakeTask(*id);
    EXPECT_EQ(TaskIdText(again.id), TaskIdText(t.id));
    EXPECT_EQ(again.decimal + again.expression + ImageToHexAscii(t.id.set.type, again.pattern),
              t.decimal + t.expression + ImageToHexAscii(t.id.set.type, t.pattern));
  }
  EXPECT_EQ(TaskIdText(*ReadTaskId(" S2-7-3 ")), "s2-7-3");
  EXPECT_EQ(TaskIdText(*ReadTaskId("e4o3-0-100")), "e4o3-0-100");
  // A format beyond the eight by its name; a named one so written is its short code.
  EXPECT_EQ(TaskIdText(*ReadTaskId("E4M3.IEEE.B9_f2-7-3")), "e4m3.ieee.b9_f2-7-3");
  EXPECT_EQ(TaskIdText(*ReadTaskId("e5m2.ieee.b.3_v1-7-3")), "e5m2.ieee.b.3_v1-7-3");
  EXPECT_EQ(TaskIdText(*ReadTaskId("single_b2-7-3")), "sb2-7-3");
  EXPECT_EQ(TaskIdText(*ReadTaskId("tf32_r3z-7-3")), "tf32_r3z-7-3");
  for (const char* junk : {"",
                           "s",
                           "s2",
                           "s2-7",
                           "s4-7-3",
                           "s0-7-3",
                           "z2-7-3",
                           "s2-7-0",
                           "s2-7-101",
                           "s2-1234567890-1",
                           "s2-7-3x",
                           "sx2-7-3",
                           "s2--3",
                           "e4m3-ieee_2-7-3",
                           "e4m3.ieee2-7-3",
                           "e8m0_2-7-3",
                           "e1m2.ieee_2-7-3",
                           "e4m3.ieee.b99999_2-7-3",
                           "nothing_2-7-3",
                           "_2-7-3",
                           "s_2-7-3",
                           "e4m3.ieee__2-7-3"}) {
    EXPECT_FALSE(ReadTaskId(junk)) << junk;
  }
}

// A set in a rounding mode asks what the same set asks without one, its id saying the mode,
// and its answers are the mode's: a conversion as the reading in that mode stores it (held
// against the neighbours of the exact value there), an operation as calc computes it in that
// mode. An answer rounded to nearest, or the other neighbour, is named as the mode's mistake.
TEST(Exercise, SetsInARoundingModeAnswerAndCheckInIt) {
  std::map<std::string, int> named;
  for (const RealKind kind : {Single, Double, Half}) {
    for (const TaskKind taskKind : {TaskKind::ToBytes, TaskKind::Operation}) {
      for (int m = 0; m < RoundingModeCount; ++m) {
        const auto mode = static_cast<RoundingMode>(m);
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
          const TaskSet plain{kind, taskKind, 2, seed};
          TaskSet set = plain;
          set.mode = mode;
          const std::vector<Task> tasks = MakeTasks(set, 10), nearest = MakeTasks(plain, 10);
          for (std::size_t i = 0; i < tasks.size(); ++i) {
            const Task& t = tasks[i];
            SCOPED_TRACE(TaskIdText(t.id));
            EXPECT_EQ(MakeTask(*ReadTaskId(TaskIdText(t.id))).image, t.image);
            EXPECT_EQ(t.decimal + t.expression, nearest[i].decimal + nearest[i].expression);
            if (taskKind == TaskKind::ToBytes) {
              EXPECT_EQ(ImageToHexAscii(kind, t.image),
                        ImageToHexAscii(kind, InMode(kind, FractionOfDecimal(t.decimal), mode)));
              // A number not stored exactly: the question names the two values around it, and
              // the answer is one of them.
              const Fraction x = FractionOfDecimal(t.decimal);
              const ByteImage down = InMode(kind, x, RoundingMode::TowardNegative),
                              up = InMode(kind, x, RoundingMode::TowardPositive);
              const std::string question = TaskQuestion(t, Language::English, U'.');
              const std::string between = "It lies between " + ImageToHexAscii(kind, down) +
                                          " and " + ImageToHexAscii(kind, up) + ":";
              EXPECT_EQ(question.find(between) != std::string::npos, down != up) << question;
              EXPECT_TRUE(t.image == down || t.image == up);
            }
            EXPECT_EQ(CheckAnswer(t, ImageToHexAscii(kind, t.image), U'.').verdict,
                      AnswerCheck::Right);
            if (nearest[i].image != t.image) {
              const AnswerCheck c = CheckAnswer(t, ImageToHexAscii(kind, nearest[i].image), U'.');
              EXPECT_STREQ(MistakeCode(c.mistake), "nearest_not_mode");
              ++named[MistakeCode(c.mistake)];
            }
            // The other neighbour of the exact value, where the mode chose one of two.
            const Inspection in = InspectImage(kind, t.image, U'.');
            for (const std::optional<Neighbour>& n : {in.previous, in.next}) {
              if (!n || n->image == nearest[i].image) continue;
              const AnswerCheck c = CheckAnswer(t, ImageToHexAscii(kind, n->image), U'.');
              if (c.mistake == Mistake::ModeDirection) ++named["mode_direction"];
              EXPECT_NE(c.mistake, Mistake::None);
            }
          }
        }
      }
    }
  }
  EXPECT_GT(named["nearest_not_mode"], 50);
  EXPECT_GT(named["mode_direction"], 50);
  EXPECT_EQ(TaskIdText(*ReadTaskId("SB2Z-7-1")), "sb2z-7-1");
  EXPECT_FALSE(ReadTaskId("sb2x-7-1"));
  EXPECT_FALSE(ReadTaskId("sb2zz-7-1"));
}

TEST(Exercise, SeedsAndLevelsGiveDifferentTasks) {
  // Ten tasks of a set are not one task ten times, and another seed is another set.
  std::map<std::string, int> seen;
  for (int seed = 0; seed < 2; ++seed) {
    for (int i = 1; i <= 10; ++i) {
      const Task t =
          MakeTask({{Double, TaskKind::ToBytes, 2, static_cast<std::uint32_t>(seed)}, i});
      ++seen[t.decimal];
    }
  }
  EXPECT_GT(seen.size(), 14u);
}

TEST(Exercise, AnswersAreTheValuesComputedHere) {
  int held = 0;
  for (const Task& t : Tasks()) {
    const RealKind kind = t.id.set.type;
    SCOPED_TRACE(TaskIdText(t.id));
    if (const std::optional<ByteImage> bytes = BytesComputedHere(t)) {
      EXPECT_EQ(ImageToHexAscii(kind, t.image), ImageToHexAscii(kind, *bytes));
      ++held;
    }
    const std::string text = AnswerText(t, U'.');
    if (t.asks == Asks::Exact) {
      EXPECT_TRUE(SameValue(FractionOfDecimal(text), ValueOf(kind, t.pattern))) << text;
      EXPECT_EQ(text, *InspectValue(kind, t.pattern).exact);
    }
    if (t.asks == Asks::Ulp) {
      // The step from the value to the next one away from zero, but at a power of two
      // counted from its own binade: the weight of its last bit.
      const U128 key = KeyOf(kind, t.pattern);
      const Fraction here = ValueOf(kind, ImageOfKey(kind, key));
      // With no fraction bits a number is its leading bit alone, the ulp itself.
      const Fraction ulp =
          key == LargestKey(kind)
              ? (FractionBits(kind) == 0
                     ? here
                     : Plus(here, Negated(ValueOf(kind, ImageOfKey(kind, key - 1)))))
              : Plus(ValueOf(kind, ImageOfKey(kind, key + 1)), Negated(here));
      EXPECT_TRUE(SameValue(FractionOfDecimal(text), ulp)) << text;
      EXPECT_EQ(text, *InspectImage(kind, t.pattern, U'.').ulp);
    }
    if (t.asks == Asks::Shortest) {
      EXPECT_EQ(text, ToUtf8(*InspectShortest(kind, t.pattern, U'.').shortest));
    }
    if (t.asks == Asks::Shortest &&
        !(kind == Extended && text.find("E4932") != std::string::npos)) {
      // (Extended's largest reads back only through the windows' reading, which rounds on
      // the way; correctly rounded, its shortest text is past the largest.)
      EXPECT_EQ(ImageToHexAscii(kind, NearestTo(kind, FractionOfDecimal(text)).image),
                ImageToHexAscii(kind, t.pattern))
          << text;
    }
    if (t.asks == Asks::Class) {
      EXPECT_EQ(t.valueClass, ClassOf(kind, DecodeFields(kind, t.pattern)));
    }
    // Its own answer, in each form the task takes, is right.
    EXPECT_EQ(CheckAnswer(t, AnswerText(t, U'.'), U'.').verdict, AnswerCheck::Right)
        << AnswerText(t, U'.');
  }
  EXPECT_GT(held, 1000);
}

// A format's facts found here by walking its values in order of their keys (every pattern
// for the narrow ones), its table's cells from the value alone.
struct Facts {
  Fraction largest, smallestNormal, smallestDenormal, largestDenormal, ulpOfOne;
  std::int64_t bias = 0;
  U128 oneToTwo = 0;
  std::optional<U128> nans;  // counted where there are at most 2^16 patterns
};

// The first key whose value is at least 2^e (past the largest where none is).
U128 KeyAtLeast(RealKind kind, std::int64_t e) {
  U128 lo = 0, hi = LargestKey(kind) + 1;
  while (lo < hi) {
    const U128 mid = lo + (hi - lo) / 2;
    if (CompareMagnitudes(ValueOf(kind, ImageOfKey(kind, mid)), PowerOfTwo(e)) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

Facts FactsOfKind(RealKind kind) {
  const int y = FractionBits(kind);
  Facts f;
  f.largest = ValueOf(kind, ImageOfKey(kind, LargestKey(kind)));
  f.smallestDenormal = ValueOf(kind, ImageOfKey(kind, 1));
  f.largestDenormal = ValueOf(kind, ImageOfKey(kind, (U128{1} << y) - 1));
  f.smallestNormal = ValueOf(kind, ImageOfKey(kind, U128{1} << y));
  // The keys of 1 and 2, found by bisection over the ordered keys.
  const U128 lo = KeyAtLeast(kind, 0);
  if (lo < LargestKey(kind) && SameValue(ValueOf(kind, ImageOfKey(kind, lo)), PowerOfTwo(0))) {
    f.ulpOfOne = Plus(ValueOf(kind, ImageOfKey(kind, lo + 1)), Negated(PowerOfTwo(0)));
    f.oneToTwo = KeyAtLeast(kind, 1) - lo;
    // 1 is 2^0: the exponent field that holds it, less the bias, is 0.
    f.bias = static_cast<std::int64_t>(DecodeFields(kind, ImageOfKey(kind, lo)).exponentField);
  }
  if (BitCount(kind) <= 16) {
    U128 n = 0;
    for (U128 p = 0; p < U128{1} << BitCount(kind); ++p) {
      ByteImage image{};
      image[0] = static_cast<std::uint8_t>(p);
      image[1] = static_cast<std::uint8_t>(p >> 8);
      const RealClass c = ClassOf(kind, DecodeFields(kind, image));
      n += c == RealClass::QuietNaN || c == RealClass::SignallingNaN;
    }
    f.nans = n;
  }
  return f;
}

const Facts& FactsOf(RealKind kind) {
  static std::map<std::string, Facts> known;
  const std::string name = TypeName(kind);
  if (!known.count(name)) known[name] = FactsOfKind(kind);
  return known[name];
}

// The questions about a format answered as computed here, each right by the check; a table
// row's cells found from the value alone (E the binade of |V|, a denormal's the smallest
// normal's), each right too.
TEST(Exercise, FormatsFactsAndRowsAreTheValuesComputedHere) {
  std::map<std::string, int> held;
  for (const Task& t : Tasks()) {
    if (t.kind != TaskKind::Format && t.kind != TaskKind::TableRow) continue;
    const RealKind kind = t.id.set.type;
    SCOPED_TRACE(TaskIdText(t.id));
    std::string answer;
    if (t.kind == TaskKind::Format) {
      const Facts f = FactsOf(kind);
      switch (t.asks) {
        case Asks::Bias:
          answer = std::to_string(f.bias);
          break;
        case Asks::Largest:
          answer = DecimalOf(f.largest);
          break;
        case Asks::SmallestNormal:
          answer = DecimalOf(f.smallestNormal);
          break;
        case Asks::SmallestDenormal:
          answer = DecimalOf(f.smallestDenormal);
          break;
        case Asks::LargestDenormal:
          answer = DecimalOf(f.largestDenormal);
          break;
        case Asks::UlpOfOne:
          answer = DecimalOf(f.ulpOfOne);
          break;
        case Asks::OneToTwo:
          answer = BigUint(f.oneToTwo).ToDecimal();
          break;
        case Asks::NanCount:
          if (!f.nans) continue;
          answer = BigUint(*f.nans).ToDecimal();
          break;
        default:
          ADD_FAILURE() << AsksCode(t.asks);
      }
    } else {
      const Fraction v = ValueOf(kind, t.pattern);
      const RealFields fields = DecodeFields(kind, t.pattern);
      // The field read from the pattern's bits: those above the fraction and integer bit.
      U128 bits = 0;
      for (int n = MantissaBits(kind); n < MantissaBits(kind) + ExponentBits(kind); ++n) {
        bits |= U128{(t.pattern[static_cast<std::size_t>(n / 8)] >> (n % 8)) & 1u}
                << (n - MantissaBits(kind));
      }
      // E: the power of two at or below |V|, no lower than the smallest normal's.
      const Fraction lowest = FactsOf(kind).smallestNormal;
      std::int64_t e = lowest.e + lowest.num.BitLength() - 1;
      while (CompareMagnitudes(PowerOfTwo(e + 1), v) <= 0) ++e;
      Fraction m = v;
      m.negative = false;
      m.e -= e;
      answer = BigUint(bits).ToDecimal() + "; " + std::to_string(e) + "; " + DecimalOf(m) + "; " +
               DecimalOf(v);
      EXPECT_EQ(static_cast<std::uint32_t>(bits), fields.exponentField);
    }
    const AnswerCheck c = CheckAnswer(t, answer, U'.');
    EXPECT_EQ(c.verdict, AnswerCheck::Right)
        << answer << " for " << TaskQuestion(t, Language::English, U'.') << " (key "
        << AnswerText(t, U'.') << ", " << MistakeCode(c.mistake) << ")";
    ++held[AsksCode(t.asks)];
  }
  for (const char* asks : {"bias", "largest", "smallest_normal", "smallest_denormal",
                           "largest_denormal", "nan_count", "ulp_of_one", "one_to_two", "row"}) {
    EXPECT_GE(held[asks], 20) << asks;
  }
}

// The mistakes of a format's facts and of a table's row: each wrong answer made here from the
// right one by the mistake, named as that mistake (the first made, where two make one answer).
TEST(Exercise, MistakesInFormatsFactsAndRowsAreNamed) {
  std::map<Mistake, int> named;
  for (const Task& t : Tasks()) {
    if (t.kind != TaskKind::Format && t.kind != TaskKind::TableRow) continue;
    const RealKind kind = t.id.set.type;
    const int y = FractionBits(kind);
    std::vector<std::pair<Mistake, std::string>> made;
    const Facts f = FactsOf(kind);
    const auto twice = [](Fraction x, int d) {
      x.e += d;
      return DecimalOf(x);
    };
    // The same widths under each other policy.
    std::vector<RealKind> others;
    for (int top = 0; top < 4; ++top) {
      RealFormat other = FormatOf(kind);
      other.top = static_cast<TopExponent>(top);
      if (other.top != TopExponentOf(kind) && !(other.top == TopExponent::Specials && y == 0))
        others.push_back(KindOf(other));
    }
    switch (t.asks) {
      case Asks::Bias:
        made.push_back(
            {Mistake::BiasPowerOfTwo, std::to_string(std::int64_t{1} << (ExponentBits(kind) - 1))});
        break;
      case Asks::Largest:
        for (const RealKind other : others) {
          made.push_back({Mistake::TopExponentRule,
                          DecimalOf(ValueOf(other, ImageOfKey(other, LargestKey(other))))});
        }
        made.push_back({Mistake::ExponentOffByOne, twice(f.largest, 1)});
        break;
      case Asks::SmallestNormal:
        made.push_back({Mistake::NormalDenormalSwapped, DecimalOf(f.smallestDenormal)});
        made.push_back({Mistake::ExponentOffByOne, twice(f.smallestNormal, -1)});
        break;
      case Asks::SmallestDenormal:
        made.push_back({Mistake::NormalDenormalSwapped, DecimalOf(f.smallestNormal)});
        made.push_back({Mistake::DenormalExponent, twice(f.smallestDenormal, -1)});
        break;
      case Asks::LargestDenormal:
        made.push_back({Mistake::DenormalExponent, twice(f.largestDenormal, -1)});
        break;
      case Asks::UlpOfOne:
        made.push_back({Mistake::UnitRoundoff, twice(f.ulpOfOne, -1)});
        made.push_back({Mistake::FractionBitsMiscounted, twice(f.ulpOfOne, 1)});
        break;
      case Asks::NanCount:
        if (!f.nans) break;
        if (HasInfinity(kind)) {
          made.push_back({Mistake::NanSigns, BigUint(*f.nans / 2).ToDecimal()});
          made.push_back({Mistake::InfinitiesCounted, BigUint(*f.nans + 2).ToDecimal()});
        }
        for (const RealKind other : others) {
          made.push_back({Mistake::TopExponentRule, BigUint(*FactsOf(other).nans).ToDecimal()});
        }
        break;
      case Asks::Row: {
        const RealFields r = DecodeFields(kind, t.pattern);
        const bool denormal = r.exponentField == 0;
        const Fraction v = ValueOf(kind, t.pattern);
        const std::string e = std::to_string(r.exponentField);
        const std::int64_t E =
            denormal ? 1 - Bias(kind) : static_cast<std::int64_t>(r.exponentField) - Bias(kind);
        const std::string M =
            DecimalOf(false, BigUint(r.fraction | (denormal ? 0 : U128{1} << y)), -y);
        const std::string V = DecimalOf(v);
        const std::string rest = "; " + M + "; " + V;
        if (!denormal && HasHiddenBit(kind)) {
          made.push_back({Mistake::BiasNotSubtracted, e + "; " + e + rest});
          made.push_back({Mistake::HiddenBitForgotten,
                          e + "; " + std::to_string(E) + "; " +
                              DecimalOf(false, BigUint(r.fraction), -y) + "; " + V});
        }
        if (denormal) {
          made.push_back(
              {Mistake::DenormalExponent, e + "; " + std::to_string(-Bias(kind)) + rest});
          made.push_back({Mistake::DenormalHiddenBit,
                          e + "; " + std::to_string(E) + "; " +
                              DecimalOf(false, BigUint(r.fraction | U128{1} << y), -y) + "; " + V});
        }
        made.push_back({Mistake::Sign,
                        e + "; " + std::to_string(E) + "; " + M + "; " + DecimalOf(Negated(v))});
        break;
      }
      default:
        break;
    }
    const std::string right = AnswerText(t, U'.');
    for (const auto& one : made) {
      const std::string& answer = one.second;
      if (CheckAnswer(t, answer, U'.').verdict == AnswerCheck::Right) continue;
      const Mistake expected = std::find_if(made.begin(), made.end(), [&](const auto& m) {
                                 return m.second == answer;
                               })->first;
      const AnswerCheck c = CheckAnswer(t, answer, U'.');
      EXPECT_EQ(c.verdict, AnswerCheck::Wrong);
      EXPECT_EQ(MistakeCode(c.mistake), std::string(MistakeCode(expected)))
          << TaskIdText(t.id) << " right " << right << ", given " << answer;
      ++named[expected];
    }
  }
  for (const Mistake m :
       {Mistake::BiasPowerOfTwo, Mistake::TopExponentRule, Mistake::ExponentOffByOne,
        Mistake::NormalDenormalSwapped, Mistake::DenormalExponent, Mistake::FractionBitsMiscounted,
        Mistake::UnitRoundoff, Mistake::NanSigns, Mistake::InfinitiesCounted,
        Mistake::BiasNotSubtracted, Mistake::HiddenBitForgotten, Mistake::DenormalHiddenBit,
        Mistake::Sign}) {
    EXPECT_GE(named[m], 5) << MistakeCode(m);
  }
}

// Exact answers in the forms a student writes them, and texts that are none.
TEST(Exercise, ExactAnswersAreReadInTheirForms) {
  const struct {
    const char* text;
    bool negative;
    U128 m;
    std::int64_t e;
  } cases[] = {
      {"448", false, 7, 6},
      {"2^-9", false, 1, -9},
      {"2^(-9)", false, 1, -9},
      {"1.75 × 2^8", false, 7, 6},
      {"1.75*2^8", false, 7, 6},
      {"(2 − 2^-23) × 2^127", false, (U128{1} << 24) - 1, 104},
      {"(2-2^-23)·2^127", false, (U128{1} << 24) - 1, 104},
      {"7/4", false, 7, -2},
      {"-0.5 x 2^-6", true, 1, -7},
      {"6.1E-5 / 6.1E-5", false, 1, 0},
      {"- 2^3 + 1", true, 7, 0},
      {"10^2 ÷ 4", false, 25, 0},
      {" 0.015625 ", false, 1, -6},
  };
  for (const auto& c : cases) {
    const std::optional<ExactRatio> r = ReadExactAnswer(c.text, U'.');
    ASSERT_TRUE(r) << c.text;
    EXPECT_TRUE(IsZero(*RatioSum(*r, RatioNegated(RatioOfBinary(c.negative, c.m, c.e))))) << c.text;
  }
  EXPECT_TRUE(ReadExactAnswer("0,5 × 2^1", U','));
  for (const char* junk :
       {"", "2^", "2^1.5", "3^2", "1/0", "(1", "1)", "2^-30000", "1 2", "0x10", "abc", "1..5",
        "((((((((((((((((((((((1))))))))))))))))))))))", "\xff"}) {
    EXPECT_FALSE(ReadExactAnswer(junk, U'.')) << junk;
  }
}

// Names of a class: Latin, Cyrillic, Greek, CJK, Arabic, combining accents and emoji, made
// from a seed; the same name with its blanks spread is the same student.
std::vector<std::string> ClassOfNames(std::uint32_t seed, int count) {
  static const std::vector<std::string> parts = {
      "Anna",       "Boris", "Ёлка",   "Пётр",         "Ωμέγα",  "李",  "王小明", "محمد",  "Zoë",
      "Jose\u0301", "😀",     "O'Neil", "van der Berg", "Ščepan", "Ngô", "ß",      "İlkay", "Ǆemal"};
  std::mt19937 random(seed);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string name;
    for (int words = 1 + static_cast<int>(random() % 3); words > 0; --words) {
      name += (name.empty() ? "" : " ") + parts[random() % parts.size()] +
              std::to_string(random() % 100);
    }
    names.push_back(name);
  }
  return names;
}

// A student's set: its id names the variant and gives the tasks alone; it asks what its set
// asks, kind for kind and question for question, at the same level, with other numbers; the
// same name gives the same set however its blanks are spread; every answer is right.
TEST(Exercise, StudentsGetComparableVariantsTheirIdsGiveAlone) {
  int differing = 0, compared = 0;
  for (const RealKind type : {Single, Double, Half, E4M3, KindNamed("e4m3-ieee")}) {
    for (int kind = -1; kind < TaskKindCount; ++kind) {
      for (int level = 1; level <= MaxLevel; ++level) {
        const std::uint32_t seed = static_cast<std::uint32_t>(level * 1000 + kind + 50);
        TaskSet set{type, kind < 0 ? std::nullopt : std::optional(static_cast<TaskKind>(kind)),
                    level, seed};
        const std::vector<Task> teacher = MakeTasks(set, 8);
        const std::vector<std::string> names = ClassOfNames(seed, 6);
        for (const std::string& name : names) {
          set.variant = StudentVariant(seed, name);
          ASSERT_NE(set.variant, 0u);
          ASSERT_LT(set.variant, 1u << 30);
          EXPECT_EQ(StudentVariant(seed, "  " + name + " \t"), set.variant);
          const std::vector<Task> student = MakeTasks(set, 8);
          for (std::size_t i = 0; i < student.size(); ++i) {
            const Task& t = student[i];
            SCOPED_TRACE(TaskIdText(t.id) + " for " + name);
            EXPECT_EQ(t.kind, teacher[i].kind);
            EXPECT_EQ(t.id.set.level, level);
            if (t.kind == TaskKind::Neighbour && t.asks != teacher[i].asks) {
              // Only where a neighbour that way is missing (e4m3's largest has no next).
              const Inspection mine = InspectImage(type, t.pattern, U'.'),
                               theirs = InspectImage(type, teacher[i].pattern, U'.');
              EXPECT_TRUE(!mine.next || !mine.previous || !theirs.next || !theirs.previous);
            }
            const std::optional<TaskId> id = ReadTaskId(TaskIdText(t.id));
            ASSERT_TRUE(id);
            EXPECT_EQ(id->set.variant, set.variant);
            EXPECT_EQ(Question(MakeTask(*id)), Question(t));
            EXPECT_EQ(CheckAnswer(t, AnswerText(t, U'.'), U'.').verdict, AnswerCheck::Right);
            if (t.kind != TaskKind::Format) {
              ++compared;
              differing += Question(t) != Question(teacher[i]);
            }
          }
        }
      }
    }
  }
  // Other numbers: the few questions of a narrow kind (a range's ends) may meet.
  EXPECT_GT(differing, compared * 9 / 10) << differing << " of " << compared;
  // Two spellings of a name with its blanks are one student; two names are two.
  EXPECT_EQ(StudentName("  Anna \t  Maria  "), "Anna Maria");
  EXPECT_NE(StudentVariant(7, "Anna"), StudentVariant(7, "Anna Maria"));
  EXPECT_NE(StudentVariant(7, "Anna"), StudentVariant(8, "Anna"));
  EXPECT_EQ(TaskIdText(*ReadTaskId("S2-7.K3F9QZ-4")), "s2-7.k3f9qz-4");
  for (const char* junk : {"s2-7.k3f9q-4", "s2-7.k3f9qzz-4", "s2-7.k3f9qi-4", "s2-7.000000-4",
                           "s2-7.-4", "s2-7k3f9qz-4"}) {
    EXPECT_FALSE(ReadTaskId(junk)) << junk;
  }
}

// A hand-in code gives back its set, name and answers; any one character changed, it is
// refused as damaged.
TEST(Exercise, HandInCodesRoundTripAndDamageIsFound) {
  const std::vector<std::string> answers = {
      "3D CC CC CD", "", "0,1", "9; 2; 1.375; 5.5", "(2 − 2^-23) × 2^127", "Ёж \"quoted\" ∞"};
  for (const std::string& name : ClassOfNames(5, 8)) {
    TaskSet set{KindNamed("e4m3-ieee"), TaskKind::Format, 3, 77};
    set.variant = StudentVariant(77, name);
    const std::string code = HandInCode({set, name, answers});
    EXPECT_EQ(code.rfind("MK1.", 0), 0u);
    EXPECT_EQ(code.find_first_of(" \n"), std::string::npos);
    const std::optional<HandIn> back = ReadHandInCode(" " + code + " ");
    ASSERT_TRUE(back) << code;
    EXPECT_EQ(TaskSetText(back->set), TaskSetText(set));
    EXPECT_EQ(back->student, StudentName(name));
    EXPECT_EQ(back->answers, answers);
    for (std::size_t i = 0; i < code.size(); i += 3) {
      std::string damaged = code;
      damaged[i] = damaged[i] == 'A' ? 'B' : 'A';
      EXPECT_FALSE(ReadHandInCode(damaged)) << i;
    }
    EXPECT_FALSE(ReadHandInCode(code.substr(0, code.size() - 1)));
  }
}

TEST(Exercise, AnswersInEachFormAreRead) {
  const Task t = MakeTask({{Single, TaskKind::ToBytes, 1, 0}, 1});
  const std::string hex = ImageToHexAscii(Single, t.image);
  std::string bits, plain;
  for (int n = 31; n >= 0; --n)
    bits += (t.image[static_cast<std::size_t>(n / 8)] >> (n % 8)) & 1 ? '1' : '0';
  for (char c : hex) {
    if (c != ' ') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const std::string& form :
       {hex, "0x" + plain, " " + plain + "\t", bits,
        bits.substr(0, 1) + " " + bits.substr(1, 8) + " " + bits.substr(9)}) {
    EXPECT_EQ(CheckAnswer(t, form, U'.').verdict, AnswerCheck::Right) << form;
  }
  for (const std::string& unread :
       {std::string("12 34"), bits + "0", std::string("xyz"), std::string("\xff")}) {
    EXPECT_EQ(CheckAnswer(t, unread, U'.').verdict, AnswerCheck::Unreadable) << unread;
  }
  // A decimal with either common mark.
  const Task d = [] {
    for (int i = 1;; ++i) {
      const Task t = MakeTask({{Single, TaskKind::ToDecimal, 1, 0}, i});
      if (AnswerText(t, U'.').find('.') != std::string::npos) return t;
    }
  }();
  const std::string point = AnswerText(d, U'.');
  std::string comma = point;
  std::replace(comma.begin(), comma.end(), '.', ',');
  EXPECT_EQ(CheckAnswer(d, comma, U'.').verdict, AnswerCheck::Right) << comma;
  EXPECT_EQ(CheckAnswer(d, point, U',').verdict, AnswerCheck::Right) << point;
  // An operation's result may be given as a decimal that reads to its bytes.
  const Task o = MakeTask({{Double, TaskKind::Operation, 1, 0}, 1});
  const Fraction value = ValueOf(Double, o.image);
  EXPECT_EQ(CheckAnswer(o, DecimalOf(value), U'.').verdict, AnswerCheck::Right) << o.expression;
}

// A wrong pattern made from the right one by a mistake, made here on the fields.
struct Made {
  Mistake mistake;
  ByteImage image;
};

ByteImage Fields(RealKind kind, RealFields f) {
  f.exponentField &= static_cast<std::uint32_t>(AllOnesExponent(kind));
  f.fraction &= (U128{1} << FractionBits(kind)) - 1;
  if (HasHiddenBit(kind)) f.integerBit = false;
  return EncodeFields(kind, f);
}

// The mistakes in the order the checker tries them: a wrong answer two mistakes make alike
// is the first one's.
std::vector<Made> MistakesOf(const Task& t) {
  const RealKind kind = t.id.set.type;
  const ByteImage right = t.image;
  const RealFields r = DecodeFields(kind, right);
  const RealClass c = ClassOf(kind, r);
  std::vector<Made> made;
  ByteImage reversed = right;
  std::reverse(reversed.begin(), reversed.begin() + ByteSize(kind));
  if (t.kind == TaskKind::Neighbour) {
    const RealFields given = DecodeFields(kind, t.pattern);
    const U128 key = KeyOf(kind, t.pattern);
    const bool up = t.asks == Asks::Next;
    // The other way: down where it goes up; from a zero, the other sign.
    const U128 to = key == 0 ? 1 : up != given.sign ? key - 1 : key + 1;
    if (to <= LargestKey(kind)) {
      made.push_back({Mistake::WrongDirection, ImageOf(kind, to, key == 0 ? up : given.sign)});
    }
    if (ByteSize(kind) > 1) made.push_back({Mistake::ByteOrder, reversed});
    made.push_back({Mistake::Sign, Signed(kind, right, !r.sign)});
    // Counting on in the fraction alone: the exponent field left as it was.
    if (given.exponentField != r.exponentField && c != RealClass::Zero) {
      RealFields kept = r;
      kept.exponentField = given.exponentField;
      kept.integerBit = given.integerBit;
      made.push_back({Mistake::FieldCarry, Fields(kind, kept)});
    }
    return made;
  }
  if (ByteSize(kind) > 1) made.push_back({Mistake::ByteOrder, reversed});
  made.push_back({Mistake::Sign, Signed(kind, right, !r.sign)});
  // The rounding: the neighbour on the other side of the exact value.
  std::optional<Fraction> exact;
  if (t.kind == TaskKind::ToBytes) exact = FractionOfDecimal(t.decimal);
  if (t.kind == TaskKind::Convert) exact = ValueOf(t.source, t.pattern);
  if (t.kind == TaskKind::Operation) {
    const OneOperation o = Parse(t.expression);
    if (o.op != 's') {
      const ByteImage a = NearestTo(kind, FractionOfDecimal(o.a)).image;
      const ByteImage b = NearestTo(kind, FractionOfDecimal(o.b)).image;
      if (Finite(kind, a) && Finite(kind, b))
        exact = Apply(o.op, ValueOf(kind, a), ValueOf(kind, b));
    }
  }
  if (t.kind == TaskKind::Operation && Parse(t.expression).op == 's' && Finite(kind, right)) {
    // A root: the right value's square against the radicand says on which side it lies (a
    // root is never halfway: a midpoint's square has too many bits).
    const Fraction radicand =
        ValueOf(kind, NearestTo(kind, FractionOfDecimal(Parse(t.expression).a)).image);
    const Fraction r = ValueOf(kind, right);
    const int c = CompareMagnitudes(Times(r, r), radicand);
    const U128 key = KeyOf(kind, right);
    if (c != 0) {
      made.push_back({c > 0 ? Mistake::Truncated : Mistake::RoundedUp,
                      ImageOf(kind, c > 0 ? key - 1 : key + 1, false)});
    }
  }
  if (exact) {
    if (const std::optional<OtherSide> side = OtherSideOf(kind, *exact, right)) {
      made.push_back({side->tie  ? Mistake::TieAwayFromEven
                      : side->up ? Mistake::Truncated
                                 : Mistake::RoundedUp,
                      side->image});
    }
  }
  if (t.kind == TaskKind::Operation) {
    // The exact result of the decimals as typed, rounded once.
    const OneOperation o = Parse(t.expression);
    if (o.op != 's') {
      if (const std::optional<Fraction> typed =
              Apply(o.op, FractionOfDecimal(o.a), FractionOfDecimal(o.b))) {
        made.push_back({Mistake::OperandsNotRounded, NearestTo(kind, *typed).image});
      }
    }
  }
  const int m = FractionBits(kind);
  const std::uint32_t bias = static_cast<std::uint32_t>(Bias(kind));
  if (c == RealClass::Denormal) {
    RealFields f = r;
    f.exponentField = 1;  // given the smallest normal's exponent and so a hidden 1
    f.integerBit = true;
    // (With one exponent bit the field 1 may be fn's NaN.)
    if (Finite(kind, Fields(kind, f)))
      made.push_back({Mistake::DenormalHiddenBit, Fields(kind, f)});
  }
  if (c == RealClass::Normal) {
    RealFields f = r;
    if (HasHiddenBit(kind)) {
      f.fraction = (r.fraction | (U128{1} << m)) >> 1;
    } else {
      f.integerBit = false;
    }
    made.push_back({Mistake::HiddenBitStored, Fields(kind, f)});
    f = r;
    f.exponentField = r.exponentField - bias;
    made.push_back({Mistake::BiasNotAdded, Fields(kind, f)});
    f.exponentField = r.exponentField + bias;
    made.push_back({Mistake::BiasAddedTwice, Fields(kind, f)});
    // 2^(k-1) as the bias: the field one higher, the fraction as it should be.
    f.exponentField = r.exponentField + 1;
    if (f.exponentField < static_cast<std::uint32_t>(AllOnesExponent(kind)))
      made.push_back({Mistake::BiasPowerOfTwo, Fields(kind, f)});
    for (const int d : {1, -1}) {
      f.exponentField = r.exponentField + static_cast<std::uint32_t>(d);
      if (f.exponentField != 0 &&
          f.exponentField < static_cast<std::uint32_t>(AllOnesExponent(kind))) {
        made.push_back({Mistake::ExponentOffByOne, Fields(kind, f)});
      }
    }
    f = r;
    // (A fraction of one bit moved is no fraction: nothing tells it from another mistake.)
    for (const int s : {1, -1}) {
      f.fraction = s > 0 ? r.fraction << 1 : r.fraction >> 1;
      if (m >= 2) made.push_back({Mistake::FractionShifted, Fields(kind, f)});
    }
  }
  return made;
}

TEST(Exercise, TypicalMistakesInBytesAreNamed) {
  std::map<Mistake, int> named;
  for (const Task& t : Tasks()) {
    if (t.asks != Asks::Bytes && t.asks != Asks::Next && t.asks != Asks::Previous) continue;
    const RealKind kind = t.id.set.type;
    const std::vector<Made> made = MistakesOf(t);
    for (const Made& wrong : made) {
      if (wrong.image == t.image) continue;
      // The first mistake that makes this answer.
      const Mistake expected = std::find_if(made.begin(), made.end(), [&](const Made& m) {
                                 return m.image == wrong.image;
                               })->mistake;
      const std::string answer = ImageToHexAscii(kind, wrong.image);
      const AnswerCheck check = CheckAnswer(t, answer, U'.');
      EXPECT_EQ(check.verdict, AnswerCheck::Wrong) << TaskIdText(t.id) << " " << answer;
      EXPECT_EQ(MistakeCode(check.mistake), std::string(MistakeCode(expected)))
          << TaskIdText(t.id) << " " << t.decimal << t.expression << " right "
          << ImageToHexAscii(kind, t.image) << ", given " << answer;
      // The bits named are those that differ.
      int differing = 0, named_bits = 0;
      for (int n = 0; n < BitCount(kind); ++n) {
        differing += ((t.image[static_cast<std::size_t>(n / 8)] ^
                       wrong.image[static_cast<std::size_t>(n / 8)]) >>
                      (n % 8)) &
                     1;
      }
      for (const BitRange& b : check.bits) named_bits += b.high - b.low + 1;
      EXPECT_EQ(named_bits, differing) << TaskIdText(t.id) << " " << answer;
      ++named[expected];
    }
  }
  // Every mistake of the list came up, each many times.
  for (const Mistake m :
       {Mistake::ByteOrder, Mistake::Sign, Mistake::Truncated, Mistake::RoundedUp,
        Mistake::TieAwayFromEven, Mistake::OperandsNotRounded, Mistake::DenormalHiddenBit,
        Mistake::HiddenBitStored, Mistake::BiasNotAdded, Mistake::BiasAddedTwice,
        Mistake::BiasPowerOfTwo, Mistake::ExponentOffByOne, Mistake::FractionShifted,
        Mistake::WrongDirection, Mistake::FieldCarry}) {
    EXPECT_GE(named[m], 10) << MistakeCode(m);
  }
}

TEST(Exercise, TypicalMistakesInDecimalsAreNamed) {
  std::map<Mistake, int> named;
  for (const Task& t : Tasks()) {
    if (t.asks != Asks::Exact && t.asks != Asks::Ulp && t.asks != Asks::Shortest) continue;
    const RealKind kind = t.id.set.type;
    const RealFields f = DecodeFields(kind, t.pattern);
    const RealClass c = ClassOf(kind, f);
    const int m = FractionBits(kind);
    const std::int64_t e = static_cast<std::int64_t>(f.exponentField) - Bias(kind);
    const BigUint full(f.fraction | (U128{1} << m));
    std::vector<std::pair<Mistake, std::string>> made;
    const std::string text = AnswerText(t, U'.');
    const Fraction right = FractionOfDecimal(text);
    if (!right.num.IsZero()) {
      made.push_back({Mistake::Sign, text[0] == '-' ? text.substr(1) : "-" + text});
    }
    if (t.asks == Asks::Ulp) {
      // The weight of the last bit is 2^(exponent - fraction bits), the denormals' exponent
      // 1 - bias; one more or one less is twice or half of it.
      const std::int64_t place =
          static_cast<std::int64_t>(std::max<std::uint32_t>(f.exponentField, 1)) - Bias(kind) - m;
      for (const int d : {1, -1}) {
        made.push_back({Mistake::ExponentOffByOne, DecimalOf(false, BigUint(1), place + d)});
      }
    } else if (t.asks == Asks::Shortest) {
      // The exact value reads back too, but is longer.
      const std::string exact = DecimalOf(ValueOf(kind, t.pattern));
      if (exact.size() > text.size() + 1) made.push_back({Mistake::NotShortest, exact});
    } else if (c == RealClass::Normal) {
      made.push_back({Mistake::HiddenBitForgotten, DecimalOf(f.sign, BigUint(f.fraction), e - m)});
      made.push_back({Mistake::BiasNotSubtracted,
                      DecimalOf(f.sign, full, static_cast<std::int64_t>(f.exponentField) - m)});
      made.push_back({Mistake::ExponentOffByOne, DecimalOf(f.sign, full, e + 1 - m)});
      // The field less 2^(k-1): half the value.
      made.push_back({Mistake::BiasPowerOfTwo, DecimalOf(f.sign, full, e - 1 - m)});
    } else if (c == RealClass::Denormal) {
      made.push_back({Mistake::DenormalHiddenBit, DecimalOf(f.sign, full, 1 - Bias(kind) - m)});
    }
    for (const auto& one : made) {
      const std::string& answer = one.second;
      // (A bias of 0 not subtracted is no mistake.)
      if (SameValue(FractionOfDecimal(answer), right)) continue;
      // The first mistake that makes this answer (in a format of bias 1, the field taken for
      // the exponent is the exponent off by one).
      const Mistake mistake =
          std::find_if(made.begin(), made.end(), [&](const auto& other) {
            return SameValue(FractionOfDecimal(other.second), FractionOfDecimal(answer));
          })->first;
      const AnswerCheck check = CheckAnswer(t, answer, U'.');
      EXPECT_EQ(check.verdict, AnswerCheck::Wrong) << TaskIdText(t.id) << " " << answer;
      EXPECT_EQ(MistakeCode(check.mistake), std::string(MistakeCode(mistake)))
          << TaskIdText(t.id) << " right " << text << ", given " << answer;
      ++named[mistake];
    }
  }
  for (const Mistake m :
       {Mistake::Sign, Mistake::ExponentOffByOne, Mistake::BiasPowerOfTwo, Mistake::NotShortest,
        Mistake::HiddenBitForgotten, Mistake::BiasNotSubtracted, Mistake::DenormalHiddenBit}) {
    EXPECT_GE(named[m], 5) << MistakeCode(m);
  }
}

// What each class says of the fields, in the order they are read: the exponent field (0,
// between, all ones), extended's integer bit, the fraction (zero, not zero, the quiet bit).
struct ClassFacts {
  RealClass c;
  const char* name;
  int band;
  bool integerBit;
};
constexpr ClassFacts Facts[] = {
    {RealClass::Zero, "zero", 0, false},
    {RealClass::Denormal, "denormal", 0, false},
    {RealClass::Normal, "normal", 1, true},
    {RealClass::Infinity, "infinity", 2, true},
    {RealClass::QuietNaN, "quiet NaN", 2, true},
    {RealClass::SignallingNaN, "signalling NaN", 2, true},
    {RealClass::PseudoDenormal, "pseudo-denormal", 0, true},
    {RealClass::Unnormal, "unnormal", 1, false},
    {RealClass::PseudoInfinity, "pseudo-infinity", 2, false},
    {RealClass::PseudoNaN, "pseudo-NaN", 2, false},
};

// Every class reads back from its code and from its words in both languages, as students
// type them (any case, blanks and hyphens as they come), and from no other class's.
TEST(Exercise, ClassNamesReadBackInBothLanguages) {
  for (int c = 0; c <= static_cast<int>(RealClass::PseudoNaN); ++c) {
    const auto given = static_cast<RealClass>(c);
    for (const std::string& word :
         {std::string(ClassCode(given)), ClassWords(given, Language::English),
          ClassWords(given, Language::Russian)}) {
      std::string upper;
      for (char ch : word) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      for (const std::string& typed : {word, upper, " " + word + " "}) {
        bool bare = true;
        const std::optional<RealClass> read = ClassNamed(typed, bare);
        ASSERT_TRUE(read.has_value()) << typed;
        EXPECT_EQ(static_cast<int>(*read), c) << typed;
        EXPECT_FALSE(bare) << typed;
      }
    }
  }
  bool bare = false;
  EXPECT_EQ(ClassNamed("NaN", bare), RealClass::QuietNaN);
  EXPECT_TRUE(bare);
  for (const char* other : {"", "number", "nan nan", "\xff"}) {
    EXPECT_FALSE(ClassNamed(other, bare).has_value()) << other;
  }
}

TEST(Exercise, WrongClassesAreTracedToTheFieldThatRulesThemOut) {
  int checked = 0;
  for (const Task& t : Tasks()) {
    if (t.asks != Asks::Class) continue;
    const RealKind kind = t.id.set.type;
    const RealFields f = DecodeFields(kind, t.pattern);
    // The band of the pattern: e4m3's top field holds numbers but for its NaN.
    const bool top = f.exponentField == static_cast<std::uint32_t>(AllOnesExponent(kind));
    const int band = f.exponentField == 0 ? 0
                     : !top               ? 1
                     : TopExponentOf(kind) == TopExponent::NanOnly &&
                             f.fraction != (U128{1} << FractionBits(kind)) - 1
                         ? 1
                         : 2;
    for (const ClassFacts& given : Facts) {
      if (given.c == t.valueClass) continue;
      if (HasHiddenBit(kind) && given.c >= RealClass::PseudoDenormal) continue;
      const AnswerCheck check = CheckAnswer(t, given.name, U'.');
      const Mistake expected = band != given.band ? Mistake::ClassExponent
                               : !HasHiddenBit(kind) && f.integerBit != given.integerBit
                                   ? Mistake::ClassIntegerBit
                                   : Mistake::ClassFraction;
      EXPECT_EQ(MistakeCode(check.mistake), std::string(MistakeCode(expected)))
          << TaskIdText(t.id) << " " << ImageToHexAscii(kind, t.pattern) << " given " << given.name;
      ++checked;
    }
  }
  EXPECT_GT(checked, 500);
  // "NaN" alone names e4m3's one NaN, and elsewhere leaves out which kind.
  const Task e4 = MakeTask({{E4M3, TaskKind::Classify, 1, 3}, 1});
  const Task nan = [] {
    for (int i = 1;; ++i) {
      const Task t = MakeTask({{Single, TaskKind::Classify, 2, 1}, i});
      if (t.valueClass == RealClass::QuietNaN) return t;
    }
  }();
  EXPECT_EQ(CheckAnswer(nan, "NaN", U'.').mistake, Mistake::ClassFraction);
  EXPECT_EQ(CheckAnswer(nan, "Тихий NaN", U'.').verdict, AnswerCheck::Right);
  if (e4.valueClass == RealClass::QuietNaN) {
    EXPECT_EQ(CheckAnswer(e4, "nan", U'.').verdict, AnswerCheck::Right);
  }
}

// --- The commands, as processes.

Outcome Mantika(const std::vector<std::string>& args, const std::string& input = "") {
  return RunProcess(MANTIKA_CLI, input, Output::Pipe, Input::Pipe, args);
}

std::string Field(const std::string& line, const std::string& key) {
  const std::string quoted = "\"" + key + "\": \"";
  const std::size_t at = line.find(quoted);
  if (at == std::string::npos) return "";
  const std::size_t from = at + quoted.size();
  return line.substr(from, line.find('"', from) - from);
}

TEST(ExerciseCommand, AnswersAreInspectsExplainsAndCalcs) {
  for (const char* type : {"single", "double", "extended", "half", "e4m3"}) {
    for (const char* level : {"1", "2", "3"}) {
      const Outcome sheet = Mantika({"exercise", "--type", type, "--level", level, "--seed", "42",
                                     "--count", "15", "--json", "--answers", "--mark", "."});
      ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
      for (const std::string& line : Lines(sheet.out)) {
        const std::string kind = Field(line, "kind"), asks = Field(line, "asks");
        const std::string given = Field(line, "given"), answer = Field(line, "answer");
        SCOPED_TRACE(line.substr(0, 200));
        if (kind == "to-bytes") {
          const Outcome x = Mantika({"explain", "--type", type, "--json", "--mark", ".", given});
          EXPECT_NE(x.out.find("\"bytes\": \"" + answer + "\""), std::string::npos)
              << x.out.substr(0, 300);
        } else if (kind == "operation") {
          const Outcome c = Mantika({"calc", "--type", type, "--json", "--mark", ".", given});
          const std::vector<std::string> objects = Lines(c.out);
          ASSERT_FALSE(objects.empty());
          EXPECT_NE(objects.back().find("\"bytes\": \"" + answer + "\""), std::string::npos)
              << objects.back().substr(0, 300);
        } else {
          const Outcome in =
              Mantika({"inspect", "--type", type, "--hex", "--json", "--mark", ".", given});
          const std::string key = asks == "exact"      ? "exact"
                                  : asks == "shortest" ? "shortest"
                                  : asks == "class"    ? "class"
                                  : asks == "ulp"      ? "ulp"
                                                       : "";
          if (!key.empty()) {
            EXPECT_EQ(Field(in.out, key), answer) << in.out.substr(0, 400);
          } else {
            // The neighbour: under "next" or "previous", its bytes.
            const std::size_t at = in.out.find("\"" + asks + "\": {");
            ASSERT_NE(at, std::string::npos) << in.out;
            EXPECT_EQ(Field(in.out.substr(at), "bytes"), answer);
          }
        }
        // And the key checks as right.
        EXPECT_EQ(Mantika({"check", "--mark", ".", Field(line, "task"), answer}).exitCode, 0);
      }
    }
  }
}

TEST(ExerciseCommand, WorksheetsAndVerdicts) {
  const Outcome sheet = Mantika({"exercise", "--seed", "7", "--level", "2", "--mark", "."});
  EXPECT_EQ(sheet.exitCode, 0);
  const std::vector<std::string> lines = Lines(sheet.out);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Worksheet s2-7: single, level 2, 10 tasks");
  EXPECT_EQ(lines[1].substr(0, 8), "s2-7-1  ");
  EXPECT_EQ(lines[11], "Check an answer: mantika check TASK ANSWER");
  // The same options give the same sheet; without --seed a new one is drawn.
  EXPECT_EQ(Mantika({"exercise", "--seed", "7", "--level", "2", "--mark", "."}).out, sheet.out);
  const Outcome ru =
      Mantika({"exercise", "--seed", "7", "--level", "2", "--lang", "ru", "--count", "3"});
  EXPECT_EQ(Lines(ru.out)[0], "Задания s2-7: single, уровень 2, 3 задания");

  // A task of each verdict: 0 right, 1 wrong, 2 unreadable; the worst of several lines.
  const Task t = MakeTask({{Single, TaskKind::ToBytes, 2, 7}, 1});
  const std::string id = TaskIdText(t.id), right = ImageToHexAscii(Single, t.image);
  ByteImage flipped = t.image;
  flipped[3] ^= 0x80;
  const std::string wrong = ImageToHexAscii(Single, flipped);
  const Outcome yes = Mantika({"check", id, right});
  EXPECT_EQ(yes.exitCode, 0);
  EXPECT_EQ(yes.out, id + ": right\n");
  const Outcome no = Mantika({"check", "--lang", "en", id, wrong});
  EXPECT_EQ(no.exitCode, 1);
  EXPECT_EQ(Lines(no.out)[0], id + ": wrong: the sign is wrong: the sign bit is 0 for a positive "
                                   "number, 1 for a negative one");
  EXPECT_EQ(Lines(no.out)[1], "bits that differ: 31");
  EXPECT_EQ(Lines(no.out)[2], "first wrong step: the sign");
  const Outcome json = Mantika({"check", "--json", "--lang", "ru", id, wrong});
  EXPECT_NE(json.out.find("\"verdict\": \"wrong\", \"mistake\": \"sign\""), std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"bits\": [[31, 31]], \"step\": \"sign\""), std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("неверно: неверный знак"), std::string::npos) << json.out;
  const Outcome tooShort = Mantika({"check", "--json", id, "12 34"});
  EXPECT_EQ(tooShort.exitCode, 2);
  // The problem's values take keys of their own, not the verdict's.
  EXPECT_EQ(tooShort.out.find("\"bits\""), tooShort.out.rfind("\"bits\"")) << tooShort.out;
  EXPECT_NE(tooShort.out.find("\"bit_count\": 32"), std::string::npos) << tooShort.out;
  EXPECT_EQ(Mantika({"check", "s9-9-9", right}).exitCode, 2);
  const Outcome many = Mantika({"check"}, id + " " + right + "\n" + id + " " + wrong + "\n");
  EXPECT_EQ(many.exitCode, 1);
  // Each verdict says which task it is of.
  EXPECT_EQ(Lines(many.out)[0], id + ": right");
  EXPECT_EQ(Lines(many.out)[1].rfind(id + ": wrong: ", 0), 0u) << many.out;

  // A class: a worksheet for each student in the file's order, named in its heading and in
  // each task's JSON; the ids alone check; names from standard input too.
  const std::string names = "Anna Petrova\n\n  Ёлка   Ёжикова \r\nЛи\n";
  const std::string file = ::testing::TempDir() + "/mantika_students.txt";
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs(names.c_str(), f);
    std::fclose(f);
  }
  const Outcome klass = Mantika({"exercise", "--seed", "7", "--count", "2", "--students", file,
                                 "--lang", "en", "--mark", "."});
  EXPECT_EQ(klass.exitCode, 0) << klass.err;
  const std::vector<std::string> sheets = Lines(klass.out);
  ASSERT_EQ(sheets.size(), 12u) << klass.out;
  const std::vector<std::string> students = {"Anna Petrova", "Ёлка Ёжикова", "Ли"};
  for (std::size_t s = 0; s < students.size(); ++s) {
    TaskSet set{Single, std::nullopt, 1, 7};
    set.variant = StudentVariant(7, students[s]);
    EXPECT_EQ(sheets[4 * s], "Worksheet " + TaskSetText(set) + " for " + students[s] +
                                 ": single, level 1, 2 tasks");
    const Task first = MakeTask({set, 1});
    EXPECT_EQ(sheets[4 * s + 1].rfind(TaskIdText(first.id) + "  ", 0), 0u) << sheets[4 * s + 1];
    EXPECT_EQ(Mantika({"check", TaskIdText(first.id), AnswerText(first, U'.')}).exitCode, 0);
  }
  const Outcome piped =
      Mantika({"exercise", "--seed", "7", "--count", "2", "--students", "-", "--json"}, names);
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_EQ(Field(Lines(piped.out)[2], "student"), "Ёлка Ёжикова");
  for (const auto& [input, why] : std::vector<std::pair<std::string, std::string>>{
           {"\n \n", "it names no one"}, {"Anna\n\xff\n", "line 2 is not UTF-8"}}) {
    const Outcome bad = Mantika({"exercise", "--students", "-"}, input);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "mantika: cannot read the students from standard input: " + why + "\n");
    EXPECT_TRUE(bad.out.empty());
  }
  EXPECT_EQ(Mantika({"exercise", "--students", file + ".none"}).exitCode, 1);

  // Printed: one document on standard output, into a file, or a file a set into a folder.
  const std::vector<std::string> print = {"exercise",   "--seed", "7",        "--count", "2",
                                          "--students", file,     "--export", "html"};
  const Outcome document = Mantika(print);
  EXPECT_EQ(document.exitCode, 0);
  EXPECT_EQ(document.out.rfind("<!DOCTYPE html>", 0), 0u);
  std::size_t sections = 0;
  for (std::size_t at = 0;
       (at = document.out.find("<div class=\"ws-sheet\">", at)) != std::string::npos; ++at) {
    ++sections;
  }
  EXPECT_EQ(sections, students.size());
  std::vector<std::string> intoFolder = print;
  intoFolder.insert(intoFolder.end(), {"--answers", "-o", ::testing::TempDir()});
  EXPECT_EQ(Mantika(intoFolder).exitCode, 0);
  for (const std::string& name : students) {
    TaskSet set{Single, std::nullopt, 1, 7};
    set.variant = StudentVariant(7, name);
    std::FILE* f =
        std::fopen((::testing::TempDir() + "/" + TaskSetText(set) + "-key.html").c_str(), "rb");
    EXPECT_TRUE(f) << name;
    if (f) std::fclose(f);
  }
  std::vector<std::string> nowhere = print;
  nowhere.insert(nowhere.end(), {"--output", ::testing::TempDir() + "/none/sheet.html"});
  const Outcome cannot = Mantika(nowhere);
  EXPECT_EQ(cannot.exitCode, 1);
  EXPECT_EQ(cannot.err.rfind("mantika: cannot write ", 0), 0u) << cannot.err;

  // A class's results from its codes, each cell what check says of that answer; a damaged
  // code and one of another set named and not counted.
  {
    std::vector<std::string> codes;
    std::vector<std::vector<std::string>> expected;
    const std::vector<std::string> pupils = ClassOfNames(9, 6);
    for (std::size_t p = 0; p < pupils.size(); ++p) {
      TaskSet set{Half, std::nullopt, 2, 41};
      set.variant = StudentVariant(41, pupils[p]);
      std::vector<std::string> given;
      std::vector<std::string> cells;
      for (const Task& t : MakeTasks(set, 6)) {
        // Right, wrong (another task's answer), none, or junk, by the task and the pupil.
        const int choice = static_cast<int>((p + static_cast<std::size_t>(t.id.index)) % 4);
        const std::string answer = choice == 0 ? AnswerText(t, U'.')
                                   : choice == 1
                                       ? AnswerText(MakeTask({set, t.id.index % 6 + 1}), U'.')
                                   : choice == 2 ? ""
                                                 : "what";
        given.push_back(answer);
        if (answer.empty()) {
          cells.push_back("none");
          continue;
        }
        const Outcome verdict =
            Mantika({"check", "--json", "--lang", "en", TaskIdText(t.id), answer});
        const std::string v = Field(verdict.out, "verdict");
        cells.push_back(v == "wrong"   ? Field(verdict.out, "step_name")
                        : v == "right" ? "right"
                                       : "unreadable");
      }
      codes.push_back(HandInCode({set, pupils[p], given}));
      expected.push_back(cells);
    }
    std::string damaged = codes[0];
    damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
    const std::string other = HandInCode({{Half, std::nullopt, 2, 42}, "Zed", {"00 00"}});
    std::string input;
    for (const std::string& c : codes) input += c + "\n";
    input += "\n" + damaged + "\n" + other + "\n";
    const Outcome results = Mantika({"results", "--set", "h2-41", "--csv", "--lang", "en"}, input);
    EXPECT_EQ(results.exitCode, 1);
    const std::vector<std::string> rows = Lines(results.out);
    ASSERT_EQ(rows.size(), pupils.size() + 3) << results.out;
    EXPECT_EQ(rows[0], "student,set,status,right,task 1,task 2,task 3,task 4,task 5,task 6");
    for (std::size_t p = 0; p < pupils.size(); ++p) {
      std::string cells;
      int right = 0;
      for (const std::string& c : expected[p]) {
        cells += "," + (c.find(',') != std::string::npos ? "\"" + c + "\"" : c);
        right += c == "right";
      }
      TaskSet set{Half, std::nullopt, 2, 41};
      set.variant = StudentVariant(41, pupils[p]);
      const std::string name = StudentName(pupils[p]);
      EXPECT_EQ(rows[p + 1], (name.find(',') != std::string::npos ? "\"" + name + "\"" : name) +
                                 "," + TaskSetText(set) + ",counted," + std::to_string(right) +
                                 cells);
    }
    EXPECT_NE(rows[pupils.size() + 1].find(",damaged,"), std::string::npos);
    EXPECT_NE(rows[pupils.size() + 2].find(",other set,"), std::string::npos);
    const Outcome table = Mantika({"results", "--lang", "en"}, codes[0] + "\n");
    EXPECT_EQ(table.exitCode, 0);
    EXPECT_NE(table.out.find("+ right, · no answer, ? cannot be read"), std::string::npos)
        << table.out;
  }

  // Usage.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"exercise", "--level", "4"},
                                             {"exercise", "--count", "0"},
                                             {"exercise", "--count", "101"},
                                             {"exercise", "--seed", "1000000000"},
                                             {"exercise", "--kind", "sums"},
                                             {"exercise", "--type", "all"},
                                             {"exercise", "s2-7-1"},
                                             {"check", "s2-7-1"},
                                             {"check", "--type", "single", "s2-7-1", "00"}}) {
    const Outcome usage = Mantika(args);
    EXPECT_EQ(usage.exitCode, 2) << args[1];
    EXPECT_TRUE(usage.out.empty());
  }
}

}  // namespace
}  // namespace mantika::test
