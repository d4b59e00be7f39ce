// "Is this always true?": each identity's sides held against exact fractions rounded here (the
// small formats' every value, random values of the others) and against the hardware in each
// rounding mode; what is proved always true against every value of the small formats; the
// counter-examples against calc evaluating the sides' texts; the answers a student writes.
#include <gtest/gtest.h>

#include <cctype>
#include <cfenv>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "answer_check.h"
#include "calculation.h"
#include "exercise.h"
#include "fraction_support.h"
#include "hex_codec.h"
#include "identities.h"
#include "operand_support.h"
#include "real_class.h"
#include "rounding_words.h"
#include "type_names.h"
#include "value_report.h"

namespace mantika::test {
namespace {

constexpr std::array<RoundingMode, 5> Modes = {
    RoundingMode::TiesToEven, RoundingMode::TiesToAway, RoundingMode::TowardZero,
    RoundingMode::TowardPositive, RoundingMode::TowardNegative};

// Formats of a few bits, every policy among them.
std::vector<RealKind> SmallFormats() {
  std::vector<RealKind> kinds;
  for (const char* name :
       {"e2m1", "e3m2", "e2m3", "e4m3", "e5m2", "e4m3fnuz", "e3m2-ieee", "e4m3-ieee", "e2m2-fn",
        "e3m1-fnuz", "e2m1-finite", "e1m3-fn", "e3m0-finite", "e2m0-fnuz", "e2m2-ieee-b1"})
    kinds.push_back(*KindNamed(name));
  return kinds;
}

std::vector<ByteImage> AllFinite(RealKind kind) {
  std::vector<ByteImage> values;
  for (U128 key = 0; key <= LargestKey(kind); ++key) {
    values.push_back(SignedImageOfKey(kind, key, false));
    if (key != 0) values.push_back(SignedImageOfKey(kind, key, true));
  }
  return values;
}

// A value as the reference follows it: a fraction, an infinity or a NaN.
struct Ref {
  enum Kind { Finite, Infinite, NaN } kind = Finite;
  Fraction f;  // Finite: the value; Infinite: the sign in f.negative
  static Ref NotANumber() {
    Ref r;
    r.kind = NaN;
    return r;
  }
  static Ref Infinity(bool negative) {
    Ref r;
    r.kind = Infinite;
    r.f.negative = negative;
    return r;
  }
};

Ref FromImage(RealKind kind, const ByteImage& image) {
  const RealClass c = ClassOf(kind, DecodeFields(kind, image));
  if (c == RealClass::Infinity) return Ref::Infinity(DecodeFields(kind, image).sign);
  if (c != RealClass::Zero && c != RealClass::Denormal && c != RealClass::Normal)
    return Ref::NotANumber();
  Ref r;
  r.f = ValueOf(kind, image);
  return r;
}

// The arithmetic of a type with fractions: each exact result rounded by searching the type's
// values (InMode), the infinities and NaNs by IEEE 754's rules.
struct Reference {
  RealKind kind;
  RoundingMode mode;
  Ref Round(const Fraction& f, RealKind to) const { return FromImage(to, InMode(to, f, mode)); }
  Ref Round(const Fraction& f) const { return Round(f, kind); }
  Ref Number(const char* text) const { return Round(FractionOfDecimal(text)); }
  Ref Neg(Ref a) const {
    a.f.negative = !a.f.negative;
    return a;
  }
  Ref Add(const Ref& a, const Ref& b) const {
    if (a.kind == Ref::NaN || b.kind == Ref::NaN) return Ref::NotANumber();
    if (a.kind == Ref::Infinite && b.kind == Ref::Infinite)
      return a.f.negative == b.f.negative ? a : Ref::NotANumber();
    if (a.kind == Ref::Infinite) return a;
    if (b.kind == Ref::Infinite) return b;
    return Round(Plus(a.f, b.f));
  }
  Ref Sub(const Ref& a, const Ref& b) const { return Add(a, Neg(b)); }
  Ref Mul(const Ref& a, const Ref& b) const {
    if (a.kind == Ref::NaN || b.kind == Ref::NaN) return Ref::NotANumber();
    const bool negative = a.f.negative != b.f.negative;
    if (a.kind == Ref::Infinite || b.kind == Ref::Infinite) {
      const Ref& other = a.kind == Ref::Infinite ? b : a;
      if (other.kind == Ref::Finite && other.f.num.IsZero()) return Ref::NotANumber();
      return Ref::Infinity(negative);
    }
    return Round(Times(a.f, b.f));
  }
  // By a number not 0.
  Ref Div(const Ref& a, const Ref& b) const {
    if (a.kind != Ref::Finite)
      return a.kind == Ref::NaN ? a : Ref::Infinity(a.f.negative != b.f.negative);
    return Round(Times(a.f, Fraction{b.f.negative, b.f.den, b.f.num, -b.f.e}));
  }
  // A finite value of this type to another, and back: an infinity stays one, or becomes the NaN
  // of a format without infinities, or the largest of a format of numbers alone.
  Ref Convert(const Ref& a, RealKind to) const {
    if (a.kind == Ref::Finite) return Round(a.f, to);
    if (a.kind == Ref::NaN || HasInfinity(to)) return a;
    if (HasNan(to)) return Ref::NotANumber();
    return FromImage(to, EncodeFields(to, LargestFields(to, a.f.negative)));
  }
};

// -1, 0, 1, or 2 where either is a NaN.
int Order(const Ref& a, const Ref& b) {
  if (a.kind == Ref::NaN || b.kind == Ref::NaN) return 2;
  const auto rank = [](const Ref& r) {
    return r.kind == Ref::Infinite ? (r.f.negative ? -1 : 1) : 0;
  };
  if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
  if (rank(a) != 0) return 0;
  const Fraction d = Plus(a.f, Negated(b.f));
  return d.num.IsZero() ? 0 : d.negative ? -1 : 1;
}

// The identity computed by the reference: whether it holds for the values.
bool ReferenceHolds(Identity identity, const Reference& r, RealKind other,
                    const std::vector<ByteImage>& v) {
  const auto x = [&](std::size_t i) { return FromImage(r.kind, v[i]); };
  Ref left, right;
  bool greater = false;
  switch (identity) {
    case Identity::RoundTrip:
      left = x(0);
      right = r.Convert(r.Convert(x(0), other), r.kind);
      break;
    case Identity::Commutative:
      left = r.Add(x(0), x(1)), right = r.Add(x(1), x(0));
      break;
    case Identity::TenthTimes:
      left = r.Mul(x(0), r.Number("0.1")), right = r.Div(x(0), r.Number("10"));
      break;
    case Identity::TwiceIsSum:
      left = r.Mul(x(0), r.Number("2")), right = r.Add(x(0), x(0));
      break;
    case Identity::HalfTimes:
      left = r.Mul(x(0), r.Number("0.5")), right = r.Div(x(0), r.Number("2"));
      break;
    case Identity::Associative:
      left = r.Add(r.Add(x(0), x(1)), x(2)), right = r.Add(x(0), r.Add(x(1), x(2)));
      break;
    case Identity::AddSubtract:
      left = r.Sub(r.Add(x(0), x(1)), x(1)), right = x(0);
      break;
    case Identity::Antisymmetric:
      left = r.Sub(x(0), x(1)), right = r.Neg(r.Sub(x(1), x(0)));
      break;
    case Identity::PlusOneGrows:
      left = r.Add(x(0), r.Number("1")), right = x(0), greater = true;
      break;
    case Identity::Distributive:
      left = r.Mul(x(0), r.Add(x(1), x(2)));
      right = r.Add(r.Mul(x(0), x(1)), r.Mul(x(0), x(2)));
      break;
  }
  return Order(left, right) == (greater ? 1 : 0);
}

// Every tuple of the values, or `limit` random ones of them.
template <class Visit>
void Tuples(const std::vector<ByteImage>& values, int k, long limit, std::mt19937_64& random,
            Visit visit) {
  std::size_t total = 1;
  for (int i = 0; i < k; ++i) total *= values.size();
  std::vector<ByteImage> tuple(static_cast<std::size_t>(k));
  const bool all = limit < 0 || total <= static_cast<std::size_t>(limit);
  for (std::size_t n = 0; n < (all ? total : static_cast<std::size_t>(limit)); ++n) {
    std::size_t c = all ? n : random() % total;
    for (int i = 0; i < k; ++i) {
      tuple[static_cast<std::size_t>(i)] = values[c % values.size()];
      c /= values.size();
    }
    if (!visit(tuple)) return;
  }
}

std::vector<RealKind> Throughs(RealKind kind) {
  std::vector<RealKind> through;
  for (int k = 0; k < NamedKindCount; ++k) {
    if (KindAt(k).named != kind.named && Practicable(KindAt(k))) through.push_back(KindAt(k));
  }
  return through;
}

// Over the small formats, in every mode: the sides agree with the reference's at every tuple of
// the formats of up to 5 bits and at random tuples of the others; what is proved holds at
// every tuple (up to 8 bits, 6 for three variables); and wherever some tuple breaks it, the
// search among its candidates alone finds a breaking one.
TEST(Identities, SmallFormatsAgainstFractionsAndEveryValue) {
  std::mt19937_64 random(11);
  int proved = 0, broken = 0;
  for (const RealKind kind : SmallFormats()) {
    const std::vector<ByteImage> values = AllFinite(kind);
    for (const RoundingMode mode : Modes) {
      const Reference reference{kind, mode};
      for (int i = 0; i < IdentityCount; ++i) {
        const auto identity = static_cast<Identity>(i);
        if (!Statable(identity, kind)) continue;
        const int k = IdentityVariables(identity);
        for (const RealKind other :
             identity == Identity::RoundTrip ? Throughs(kind) : std::vector<RealKind>{Single}) {
          SCOPED_TRACE(TypeName(kind) + " " + RoundingModeCode(mode) + " " +
                       IdentityText(identity, kind, other));
          const bool isProved = ProvedAlways(identity, kind, other, mode);
          const long limit = BitCount(kind) <= 5 ? -1 : 400;
          Tuples(values, k, limit, random, [&](const std::vector<ByteImage>& v) {
            const bool holds = EvaluateIdentity(identity, kind, other, mode, v).holds;
            EXPECT_EQ(holds, ReferenceHolds(identity, reference, other, v))
                << ImageToHexAscii(kind, v[0]);
            return !::testing::Test::HasFailure();
          });
          bool breaks = false;
          if (BitCount(kind) <= (k == 3 ? 6 : 8)) {
            Tuples(values, k, -1, random, [&](const std::vector<ByteImage>& v) {
              breaks = !EvaluateIdentity(identity, kind, other, mode, v).holds;
              return !breaks;
            });
            EXPECT_FALSE(isProved && breaks);
            if (breaks) {
              EXPECT_TRUE(FindCounterExample(identity, kind, other, mode, Search::Candidates));
            }
          }
          proved += isProved;
          broken += breaks;
          if (::testing::Test::HasFailure()) return;
        }
      }
    }
  }
  // Both answers come up many times.
  EXPECT_GT(proved, 100);
  EXPECT_GT(broken, 100);
}

// One operation at a time through memory, so that each rounds in the mode set when it runs.
template <class T>
[[gnu::noinline]] T Op(char op, T x, T y) {
  volatile T a = x, b = y;
  volatile T r = op == '+' ? a + b : op == '-' ? a - b : op == '*' ? a * b : a / b;
  return r;
}

// The identity as the hardware computes it, in the mode set: whether it holds. A round trip
// goes through the wider or narrower hardware type W.
template <class T, class W>
bool HardwareHolds(Identity identity, T x, T y, T z) {
  const T tenth = Op<T>('/', T(1), T(10));  // 0.1 read in the mode
  switch (identity) {
    case Identity::RoundTrip: {
      volatile W wide = static_cast<W>(x);
      volatile T back = static_cast<T>(wide);
      return x == back;
    }
    case Identity::Commutative:
      return Op('+', x, y) == Op('+', y, x);
    case Identity::TenthTimes:
      return Op('*', x, tenth) == Op('/', x, T(10));
    case Identity::TwiceIsSum:
      return Op('*', x, T(2)) == Op('+', x, x);
    case Identity::HalfTimes:
      return Op('*', x, T(0.5)) == Op('/', x, T(2));
    case Identity::Associative:
      return Op('+', Op('+', x, y), z) == Op('+', x, Op('+', y, z));
    case Identity::AddSubtract:
      return Op('-', Op('+', x, y), y) == x;
    case Identity::Antisymmetric:
      return Op('-', x, y) == -Op('-', y, x);
    case Identity::PlusOneGrows:
      return Op('+', x, T(1)) > x;
    case Identity::Distributive:
      return Op('*', x, Op('+', y, z)) == Op('+', Op('*', x, y), Op('*', x, z));
  }
  return false;
}

template <class T, class W>
void AgainstHardware(RealKind kind, RealKind other, long count) {
  RandomOperands operands(5);
  for (const RoundingMode mode : Modes) {
    if (mode == RoundingMode::TiesToAway) continue;  // no hardware mode
    for (int i = 0; i < IdentityCount; ++i) {
      const auto identity = static_cast<Identity>(i);
      SCOPED_TRACE(TypeName(kind) + " " + RoundingModeCode(mode) + " " +
                   IdentityText(identity, kind, other));
      const bool proved = ProvedAlways(identity, kind, other, mode);
      const std::optional<std::vector<ByteImage>> example =
          FindCounterExample(identity, kind, other, mode);
      EXPECT_FALSE(proved && example);
      std::vector<std::vector<ByteImage>> tuples;
      if (example) tuples.push_back(*example);
      for (long n = 0; n < count; ++n) {
        std::vector<ByteImage> v;
        while (static_cast<int>(v.size()) < IdentityVariables(identity)) {
          const ByteImage image = operands.Next(kind, v.empty() ? nullptr : &v[0]);
          const RealClass c = ClassOf(kind, DecodeFields(kind, image));
          if (c == RealClass::Zero || c == RealClass::Denormal || c == RealClass::Normal)
            v.push_back(image);
        }
        tuples.push_back(v);
      }
      for (const std::vector<ByteImage>& v : tuples) {
        std::fesetround(LibraryRounding(mode));
        const bool hardware = HardwareHolds<T, W>(identity, As<T>(v[0]), As<T>(v[v.size() > 1]),
                                                  As<T>(v[v.size() > 2 ? 2 : 0]));
        std::fesetround(FE_TONEAREST);
        const bool core = EvaluateIdentity(identity, kind, other, mode, v).holds;
        ASSERT_EQ(core, hardware) << ImageToHexAscii(kind, v[0]);
        EXPECT_FALSE(proved && !core) << ImageToHexAscii(kind, v[0]);
      }
      if (example) {
        std::fesetround(LibraryRounding(mode));
        EXPECT_FALSE((HardwareHolds<T, W>(identity, As<T>((*example)[0]),
                                          As<T>((*example)[example->size() > 1]),
                                          As<T>((*example)[example->size() > 2 ? 2 : 0]))));
        std::fesetround(FE_TONEAREST);
      }
    }
  }
}

// Single, double and extended on the SSE unit and the x87, each hardware mode: the core's
// sides compare as the hardware's at random values and at its counter-example, which the
// hardware confirms; what is proved is never broken.
TEST(Identities, AsTheHardwareComputesThem) {
  const long count = DifferentialCount(3000);
  AgainstHardware<float, double>(Single, Double, count);
  AgainstHardware<float, long double>(Single, Extended, count);
  AgainstHardware<double, float>(Double, Single, count);
  AgainstHardware<double, long double>(Double, Extended, count);
  AgainstHardware<long double, double>(Extended, Double, count);
  AgainstHardware<long double, float>(Extended, Single, count);
}

// A number's exact text, in parentheses, for calc.
std::string Exactly(RealKind kind, const ByteImage& image) {
  return "(" + *InspectValue(kind, image).exact + ")";
}

// The counter-examples of every identity in many types and modes: calc, given each side's
// text with the values written in, computes the sides the search compared.
TEST(Identities, CounterExamplesAsCalcComputesTheSides) {
  std::vector<RealKind> kinds;
  for (int k = 0; k < NamedKindCount; ++k) {
    if (Practicable(KindAt(k))) kinds.push_back(KindAt(k));
  }
  for (const char* name : {"e3m2-ieee", "e4m3-ieee", "e5m6-finite-b10", "e3m4-fn-b-3"})
    kinds.push_back(*KindNamed(name));
  int compared = 0;
  for (const RealKind kind : kinds) {
    for (const RoundingMode mode : Modes) {
      for (int i = 0; i < IdentityCount; ++i) {
        const auto identity = static_cast<Identity>(i);
        const RealKind other = kind.named == Double.named ? Half : Double;
        if (!Statable(identity, kind)) continue;
        const auto example = FindCounterExample(identity, kind, other, mode);
        if (!example) continue;
        const IdentitySides sides = EvaluateIdentity(identity, kind, other, mode, *example);
        // Each variable, a letter standing alone, replaced by its value.
        const std::string written = IdentityText(identity, kind, other);
        std::string text;
        for (std::size_t at = 0; at < written.size(); ++at) {
          const auto letter = [&](std::size_t n) {
            return n < written.size() && std::isalnum(static_cast<unsigned char>(written[n]));
          };
          const std::size_t v = std::string_view("xyz").find(written[at]);
          if (v != std::string_view::npos && !letter(at + 1) && (at == 0 || !letter(at - 1))) {
            text += Exactly(kind, (*example)[v]);
          } else {
            text += written[at];
          }
        }
        const std::size_t op = text.find(identity == Identity::PlusOneGrows ? " > " : " == ");
        const std::string left = text.substr(0, op),
                          right = text.substr(op + (identity == Identity::PlusOneGrows ? 3 : 4));
        SCOPED_TRACE(TypeName(kind) + " " + RoundingModeCode(mode) + " " + text);
        for (const auto& [side, value] : {std::pair{left, sides.left}, {right, sides.right}}) {
          const auto c = EvaluateExpression(side, kind, false, U'.', mode);
          ASSERT_TRUE(std::holds_alternative<Calculation>(c));
          if (value.none) {
            EXPECT_TRUE(std::get<Calculation>(c).result.exact == "nan");
          } else {
            EXPECT_EQ(ImageToHexAscii(kind, std::get<Calculation>(c).result.image),
                      ImageToHexAscii(kind, value.image));
          }
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 500);
}

// A task about one identity, settled as practice settles it.
Task IdentityTask(RealKind kind, Identity identity, std::optional<RoundingMode> mode) {
  Task t;
  t.id.set = {kind, TaskKind::Identity, 1, 0, mode};
  t.kind = TaskKind::Identity;
  t.asks = Asks::Always;
  t.identity = identity;
  t.source = identity == Identity::RoundTrip ? Half : RealKind{};
  t.expression = IdentityText(identity, kind, t.source);
  const RoundingMode m = mode.value_or(RoundingMode::TiesToEven);
  if (!ProvedAlways(identity, kind, t.source, m))
    t.example = *FindCounterExample(identity, kind, t.source, m);
  return t;
}

// Answers as students write them: yes or no in either language and any case, the values named
// in any order or given in order, split by ";", "," or blanks, exactly or as decimals with
// either mark; any values that break it are right, not only the key's; the mistakes named.
TEST(Identities, AnswersAreChecked) {
  const std::optional<RoundingMode> nearest, up = RoundingMode::TowardPositive;
  struct Case {
    RealKind kind;
    Identity identity;
    std::optional<RoundingMode> mode;
    const char* answer;
    char32_t mark;
    AnswerCheck::Verdict verdict;
    Mistake mistake;
  };
  const auto right = AnswerCheck::Right, wrong = AnswerCheck::Wrong,
             unread = AnswerCheck::Unreadable;
  const Case cases[] = {
      {Double, Identity::TenthTimes, nearest, "no: x = 3", U'.', right, Mistake::None},
      {Double, Identity::TenthTimes, nearest, "No, x=3", U'.', right, Mistake::None},
      {Double, Identity::TenthTimes, nearest, "No. x = 3.", U'.', right, Mistake::None},
      {Double, Identity::TenthTimes, nearest, "нет 3", U',', right, Mistake::None},
      {Double, Identity::TenthTimes, nearest, "НЕТ: x = 3,0", U',', right, Mistake::None},
      {Double, Identity::TenthTimes, nearest, "no: x = 1", U'.', wrong,
       Mistake::NotACounterExample},
      {Double, Identity::TenthTimes, nearest, "no", U'.', wrong, Mistake::NoCounterExample},
      {Double, Identity::TenthTimes, nearest, "yes", U'.', wrong, Mistake::NotAlways},
      {Double, Identity::TenthTimes, nearest, "maybe", U'.', unread, Mistake::None},
      {Double, Identity::TenthTimes, nearest, "yes x = 3", U'.', unread, Mistake::None},
      {Double, Identity::TenthTimes, nearest, "no: x = 3; y = 1", U'.', unread, Mistake::None},
      {Double, Identity::TenthTimes, nearest, "no: x = 1e309", U'.', unread, Mistake::None},
      {Double, Identity::TenthTimes, nearest, "nothing", U'.', unread, Mistake::None},
      {Double, Identity::Associative, nearest, "no: 0.1; 0.2; 0.3", U'.', right, Mistake::None},
      {Double, Identity::Associative, nearest, "no: z = 2^-53, y = 2^-53, x = 1", U'.', right,
       Mistake::None},
      {Double, Identity::Associative, nearest, "no 1 2^-53 2^-53", U'.', right, Mistake::None},
      {Double, Identity::Associative, nearest, "no: x = 1; x = 2; y = 3", U'.', unread,
       Mistake::None},
      {Double, Identity::Associative, nearest, "no: 1; 2", U'.', unread, Mistake::None},
      {Double, Identity::Associative, nearest, "no: 1; 2; 3", U'.', wrong,
       Mistake::NotACounterExample},
      {Single, Identity::Commutative, nearest, "yes", U'.', right, Mistake::None},
      {Single, Identity::Commutative, nearest, "Да", U',', right, Mistake::None},
      {Single, Identity::Commutative, nearest, "Yes.", U'.', right, Mistake::None},
      {Single, Identity::Commutative, nearest, "yes!", U'.', right, Mistake::None},
      {Single, Identity::Commutative, nearest, "no", U'.', wrong, Mistake::AlwaysHolds},
      {Single, Identity::Commutative, nearest, "no: x = 1; y = 2", U'.', wrong,
       Mistake::AlwaysHolds},
      {*KindNamed("e4m3"), Identity::Commutative, nearest, "no: x = 448; y = 448", U'.', right,
       Mistake::None},
      {Single, Identity::PlusOneGrows, up, "yes", U'.', right, Mistake::None},
      {Single, Identity::PlusOneGrows, nearest, "no: x = 2^24", U'.', right, Mistake::None},
      {Single, Identity::PlusOneGrows, nearest, "no: x = 16777216", U'.', right, Mistake::None},
      {Single, Identity::Antisymmetric, up, "no: x = 1; y = 2^-30", U'.', right, Mistake::None},
      {Single, Identity::Antisymmetric, nearest, "yes", U'.', right, Mistake::None},
      {Double, Identity::RoundTrip, nearest, "no: x = 0.1", U'.', right, Mistake::None},
      {Double, Identity::RoundTrip, nearest, "no: x = 1", U'.', wrong, Mistake::NotACounterExample},
  };
  for (const Case& c : cases) {
    const Task task = IdentityTask(c.kind, c.identity, c.mode);
    SCOPED_TRACE(TypeName(c.kind) + " " + task.expression + ": " + c.answer);
    const AnswerCheck check = CheckAnswer(task, c.answer, c.mark);
    EXPECT_EQ(check.verdict, c.verdict);
    EXPECT_EQ(check.mistake, c.mistake);
    if (check.verdict == AnswerCheck::Unreadable) {
      EXPECT_EQ(check.problem.code, ProblemCode::NotAVerdict);
    }
    // The key's answer is right, with either mark.
    for (const char32_t mark : {U'.', U','}) {
      EXPECT_EQ(CheckAnswer(task, AnswerText(task, mark), mark).verdict, AnswerCheck::Right)
          << AnswerText(task, mark);
    }
  }
}

}  // namespace
}  // namespace mantika::test
