/*
 * Evaluates algebraic identities such as x + y == y + x in a floating-point type and rounding
 * mode, and looks for values that break them. A table row for each identity holds its text, its
 * reasons and a function computing both sides through InType, which rounds after each operation as
 * the type does. ProvedAlways answers by reasoning about the format, while FindCounterExample
 * tries values: a short list of telling ones first, then for small formats the finite values in
 * full. Both sides are compared as numbers, so a NaN on either side makes the identity fail.
 * Identities that name constants need Statable to be asked first.
 */
#include "identities.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "big_uint.h"
#include "decimal_reading.h"
#include "landmark_values.h"
#include "real_arithmetic.h"
#include "real_class.h"
#include "real_fields.h"
#include "type_names.h"

namespace mantika {

namespace {

// The arithmetic of one type in one mode, on values that may be none (a NaN the format has no
// pattern for), which stays none.
struct InType {
  // The type and mode are fixed once here, so a sides function reads like the formula it computes
  // and cannot mix modes between its operations.
  RealKind kind;
  RoundingMode mode;

  // A missing operand makes the result missing without any calculation, so one lost NaN carries
  // through a whole expression to the comparison.
  SideValue Apply(Operation op, const SideValue& a, const SideValue& b) const {
    if (a.none || b.none) return {{}, true};
    const std::array<Operand, 2> operands = {Operand{kind, a.image}, Operand{kind, b.image}};
    const OperationResult r = Calculate(kind, op, operands, mode);
    return {r.image, r.noNaN};
  }
  SideValue Add(const SideValue& a, const SideValue& b) const {
    return Apply(Operation::Add, a, b);
  }
  SideValue Sub(const SideValue& a, const SideValue& b) const {
    return Apply(Operation::Subtract, a, b);
  }
  SideValue Mul(const SideValue& a, const SideValue& b) const {
    return Apply(Operation::Multiply, a, b);
  }
  SideValue Div(const SideValue& a, const SideValue& b) const {
    return Apply(Operation::Divide, a, b);
  }
  SideValue Neg(const SideValue& a) const {
    // Negation goes through Negated and not Calculate, so it adds no rounding of its own.
    return a.none ? a : SideValue{Negated(kind, a.image), false};
  }
  // A number of the text, read in the mode as every number is.
  SideValue Number(const char* text) const {
    // A constant the type lacks becomes a neighbour chosen by the mode: 0.1 read upwards and
    // downwards gives two different values.
    return {ReadDecimal(kind, text, U'.', mode).image, false};
  }
};

// The result is rounded to `to`, while the operand keeps its own type `from`, so the image is read
// in the format it was written in.
SideValue ConvertTo(RealKind to, RealKind from, const SideValue& a, RoundingMode mode) {
  if (a.none) return a;
  const Operand operand{from, a.image};
  const OperationResult r = Calculate(to, Operation::Convert, std::span(&operand, 1), mode);
  return {r.image, r.noNaN};
}

// Whether a value takes part in comparisons: a number or an infinity, not a NaN.
bool Ordered(RealKind kind, const SideValue& v) {
  if (v.none) return false;
  const RealClass c = ClassOf(kind, DecodeFields(kind, v.image));
  return c == RealClass::Zero || c == RealClass::Denormal || c == RealClass::Normal ||
         c == RealClass::Infinity;
}

// a - b compared: -1, 0, 1, or nothing where either is a NaN.
std::optional<int> CompareValues(RealKind kind, const SideValue& a, const SideValue& b) {
  // No order is an answer of its own here: callers count it as failure for "==" and ">" alike.
  if (!Ordered(kind, a) || !Ordered(kind, b)) return std::nullopt;
  const OrderedKey ka = OrderKey(kind, DecodeFields(kind, a.image));
  const OrderedKey kb = OrderKey(kind, DecodeFields(kind, b.image));
  return ka < kb ? -1 : ka > kb ? 1 : 0;
}

using Values = std::span<const ByteImage>;
struct Sides {
  SideValue left, right;
};

struct Row {
  const char* code;
  // From 1 to 3: FirstBreaking has room for three indices, and ExhaustiveBits has an entry for
  // each number.
  int variables;
  int level;
  const char* text;          // {T} and {W} the types' names
  // Unused places are nullptr, which Statable skips.
  const char* constants[2];  // the numbers it names that must be values of the type
  bool greater;              // the left side is to be greater, not equal
  // `other` is the type gone through; of the functions below only RoundTripSides uses it.
  Sides (*sides)(const InType& t, RealKind other, Values v);
  // May contain {T} and {W}, like `text`.
  Words holds, fails;
};

SideValue V(Values v, std::size_t i) { return {v[i], false}; }

// Each identity's two sides.
Sides RoundTripSides(const InType& t, RealKind w, Values v) {
  return Sides{V(v, 0), ConvertTo(t.kind, w, ConvertTo(w, t.kind, V(v, 0), t.mode), t.mode)};
}

Sides CommutativeSides(const InType& t, RealKind, Values v) {
  return Sides{t.Add(V(v, 0), V(v, 1)), t.Add(V(v, 1), V(v, 0))};
}

// Multiplies by the type's rounded 0.1, which is the point of the identity. In binary64 to
// nearest, 3 * 0.1 gives 0.30000000000000004 and 3 / 10 gives 0.3.
Sides TenthTimesSides(const InType& t, RealKind, Values v) {
  return Sides{t.Mul(V(v, 0), t.Number("0.1")), t.Div(V(v, 0), t.Number("10"))};
}

Sides TwiceIsSumSides(const InType& t, RealKind, Values v) {
  return Sides{t.Mul(V(v, 0), t.Number("2")), t.Add(V(v, 0), V(v, 0))};
}

Sides HalfTimesSides(const InType& t, RealKind, Values v) {
  return Sides{t.Mul(V(v, 0), t.Number("0.5")), t.Div(V(v, 0), t.Number("2"))};
}

// In binary32 to nearest even, x = 1, y = 2^24, z = -2^24 gives 0 on the left, since 1 + 2^24
// rounds back to 2^24, but 1 + 0 = 1 on the right.
Sides AssociativeSides(const InType& t, RealKind, Values v) {
  return Sides{t.Add(t.Add(V(v, 0), V(v, 1)), V(v, 2)), t.Add(V(v, 0), t.Add(V(v, 1), V(v, 2)))};
}

// With the same x = 1 and y = 2^24 in binary32 the sum has lost x, and taking y away leaves 0.
Sides AddSubtractSides(const InType& t, RealKind, Values v) {
  return Sides{t.Sub(t.Add(V(v, 0), V(v, 1)), V(v, 1)), V(v, 0)};
}

// Only the two differences are rounded; the minus sign is exact. A difference that falls between
// two values therefore comes out unequal if the mode always rounds up or always down.
Sides AntisymmetricSides(const InType& t, RealKind, Values v) {
  return Sides{t.Sub(V(v, 0), V(v, 1)), t.Neg(t.Sub(V(v, 1), V(v, 0)))};
}

// The left side is the one to be greater, so this row sets `greater`. In binary32 to nearest even
// it fails at x = 2^24, where x + 1 is a tie that goes back to x.
Sides PlusOneGrowsSides(const InType& t, RealKind, Values v) {
  return Sides{t.Add(V(v, 0), t.Number("1")), V(v, 0)};
}

// Left, y + z is rounded and then the product; right, two products are rounded and then their sum.
Sides DistributiveSides(const InType& t, RealKind, Values v) {
  return Sides{t.Mul(V(v, 0), t.Add(V(v, 1), V(v, 2))),
               t.Add(t.Mul(V(v, 0), V(v, 1)), t.Mul(V(v, 0), V(v, 2)))};
}

// In Identity's order.
const std::array<Row, IdentityCount> Rows = {{
    {"round_trip",
     1,
     1,
     "x == {T}({W}(x))",
     {nullptr, nullptr},
     false,
     RoundTripSides,
     {"{W} holds every finite value of {T} exactly: both conversions are exact",
      "{W} точно содержит каждое конечное значение {T}: оба преобразования точны"},
     {"{W} lacks some values of {T} (fewer significand bits, or a narrower range): such a value "
      "is rounded on the way and does not come back",
      "в {W} нет некоторых значений {T} (меньше битов мантиссы или уже диапазон): такое значение "
      "по пути округляется и не возвращается"}},
    {"commutative",
     2,
     1,
     "x + y == y + x",
     {nullptr, nullptr},
     false,
     CommutativeSides,
     {"both sides round the same exact sum, and rounding gives one result",
      "обе стороны округляют одну и ту же точную сумму, а округление даёт один результат"},
     {"a sum past the largest value is a NaN in {T}, and a NaN equals nothing, not even itself",
      "сумма больше наибольшего значения в {T} — это NaN, а NaN не равен ничему, даже себе"}},
    {"tenth_times",
     1,
     1,
     "x * 0.1 == x / 10",
     {"10", nullptr},
     false,
     TenthTimesSides,
     {"", ""},
     {"0.1 is not a value of {T}: x * 0.1 multiplies by a neighbour of 0.1 and rounds again, "
      "while x / 10 rounds the exact quotient once",
      "0.1 не значение {T}: x * 0.1 умножает на соседа 0.1 и снова округляет, а x / 10 "
      "округляет точное частное один раз"}},
    {"twice_is_sum",
     1,
     2,
     "x * 2 == x + x",
     {"2", nullptr},
     false,
     TwiceIsSumSides,
     {"both sides are the exact value 2x rounded once the same way",
      "обе стороны — точное значение 2x, округлённое один раз одинаково"},
     {"2x past the largest value is a NaN in {T}, and a NaN equals nothing, not even itself",
      "2x больше наибольшего значения в {T} — это NaN, а NaN не равен ничему, даже себе"}},
    {"half_times",
     1,
     2,
     "x * 0.5 == x / 2",
     {"0.5", "2"},
     false,
     HalfTimesSides,
     {"0.5 and 2 are values of {T}: both sides are the exact value x / 2 rounded once the same "
      "way",
      "0.5 и 2 — значения {T}: обе стороны — точное значение x / 2, округлённое один раз "
      "одинаково"},
     {"", ""}},
    {"associative",
     3,
     2,
     "(x + y) + z == x + (y + z)",
     {nullptr, nullptr},
     false,
     AssociativeSides,
     {"", ""},
     {"each sum is rounded: the two orders round different partial sums, and a small term can be "
      "lost in one order and kept in the other",
      "каждая сумма округляется: при двух порядках округляются разные частичные суммы, и малое "
      "слагаемое может потеряться в одном порядке и сохраниться в другом"}},
    {"add_subtract",
     2,
     2,
     "(x + y) - y == x",
     {nullptr, nullptr},
     false,
     AddSubtractSides,
     {"", ""},
     {"x + y is rounded (or overflows): the bits of x below the last place of the sum are lost "
      "before y is taken away",
      "x + y округляется (или переполняется): биты x ниже последнего разряда суммы теряются до "
      "вычитания y"}},
    {"antisymmetric",
     2,
     3,
     "x - y == -(y - x)",
     {nullptr, nullptr},
     false,
     AntisymmetricSides,
     {"the mode rounds a number and its negative to values of opposite sign: the two differences "
      "are rounded alike",
      "режим округляет число и противоположное ему к значениям противоположного знака: две "
      "разности округляются одинаково"},
     {"rounding up or down is not symmetric: y - x rounded and negated is x - y rounded the other "
      "way (or a difference past the largest value is a NaN)",
      "округление вверх или вниз несимметрично: y - x, округлённое и взятое с минусом, — это x - "
      "y, округлённое в другую сторону (или разность больше наибольшего значения — NaN)"}},
    {"plus_one_grows",
     1,
     3,
     "x + 1 > x",
     {"1", nullptr},
     true,
     PlusOneGrowsSides,
     {"rounding up never gives less than the exact x + 1, which is greater than x, and past the "
      "largest value it gives +∞",
      "округление вверх не даёт меньше точного x + 1, а оно больше x; за наибольшим значением "
      "получается +∞"},
     {"where the gap between values of {T} is more than 2, x + 1 rounds back to x (and past the "
      "largest value the sum may not be greater)",
      "там, где расстояние между значениями {T} больше 2, x + 1 округляется обратно к x (а за "
      "наибольшим значением сумма может не быть больше)"}},
    {"distributive",
     3,
     3,
     "x * (y + z) == x * y + x * z",
     {nullptr, nullptr},
     false,
     DistributiveSides,
     {"", ""},
     {"the left side rounds twice, the right side three times, each rounding of other numbers",
      "левая сторона округляется дважды, правая — трижды, и каждый раз округляются другие числа"}},
}};

// The cast takes the enumerators to count up from 0 with no gaps.
const Row& RowOf(Identity identity) { return Rows[static_cast<std::size_t>(identity)]; }

// Whether no sum, product or difference past the largest value is a NaN: the ends of the range
// added in the mode.
bool OverflowOrdered(RealKind kind, RoundingMode mode) {
  // Twice the largest value is past the range in any format, so this one sum shows what overflow
  // gives: an infinity or the largest value again is ordered, a NaN or no value is not. Both signs
  // are tried, since a directed mode treats the two ends differently.
  const InType t{kind, mode};
  for (const bool negative : {false, true}) {
    const SideValue largest{EncodeFields(kind, LargestFields(kind, negative)), false};
    if (!Ordered(kind, t.Add(largest, largest))) return false;
  }
  return true;
}

// Whether every finite value of `narrow` is a value of `wide`: as many significand bits, a last
// place as small, a largest value as large.
bool HoldsEveryValue(RealKind wide, RealKind narrow) {
  // Precision alone is not enough: a format with more significand bits can still have a coarser
  // bottom or a lower top. The first two conditions are tested here, the top of the range below.
  if (Precision(wide) < Precision(narrow) || DenormalLastPlace(wide) > DenormalLastPlace(narrow))
    return false;
  const Magnitude a = *MagnitudeOf(narrow, LargestFields(narrow, false));
  const Magnitude b = *MagnitudeOf(wide, LargestFields(wide, false));
  BigUint x(a.m), y(b.m);
  // Both numbers are shifted by their distance from the smaller exponent, so no shift is negative
  // and two whole numbers are compared exactly. With 5 and 3 the first moves by 2 and the second
  // by 0.
  const int low = std::min(a.e, b.e);
  x.ShiftLeft(a.e - low);
  y.ShiftLeft(b.e - low);
  return Compare(x, y) <= 0;
}

// The finite values of a type, all of them: a format of few bits.
std::vector<ByteImage> FiniteValues(RealKind kind) {
  std::vector<ByteImage> values;
  const int fraction = FractionBits(kind);
  for (const bool sign : {false, true}) {
    for (U128 key = 0; key < U128{1} << (BitCount(kind) - 1); ++key) {
      RealFields f;
      f.sign = sign;
      // The key is the exponent field followed by the fraction: with 3 fraction bits, key 43
      // (binary 101011) is exponent field 5 and fraction 3.
      f.exponentField = static_cast<std::uint32_t>(key >> fraction);
      f.fraction = key & ((U128{1} << fraction) - 1);
      // A format that stores its leading bit needs it set for normal numbers and clear for zero
      // and denormals.
      f.integerBit = !HasHiddenBit(kind) && f.exponentField != 0;
      const ByteImage image = EncodeFields(kind, f);
      const RealClass c = ClassOf(kind, f);
      if (c == RealClass::Zero || c == RealClass::Denormal || c == RealClass::Normal)
        values.push_back(image);
    }
  }
  return values;
}

// The values that break identities, the simplest first: small whole numbers and 0.1, the value
// after 1 and half its gap, the first whole number whose successor is lost (2^p), the ends of the
// range and of the denormals, the value after the smallest normal, and their negatives.
std::vector<ByteImage> Candidates(RealKind kind, RoundingMode mode) {
  const InType t{kind, mode};
  std::vector<ByteImage> values;
  // Keeps finite values only and each image once. The values below can thus be asked for in any
  // format: one that overflows to an infinity or rounds to a value already there drops out.
  const auto add = [&](const ByteImage& image) {
    const RealClass c = ClassOf(kind, DecodeFields(kind, image));
    if ((c == RealClass::Normal || c == RealClass::Denormal || c == RealClass::Zero) &&
        std::find(values.begin(), values.end(), image) == values.end())
      values.push_back(image);
  };
  // Gives numerator * 2^exponent, rounded to the type.
  const auto ratio = [&](U128 numerator, std::int64_t exponent) {
    return EncodeFields(
        kind, RoundRatioToKind(kind, false, BigUint(numerator), BigUint(1), exponent, mode).fields);
  };
  const int p = Precision(kind);
  for (const char* text : {"1", "3", "0.1", "2", "0.5", "10", "0.3", "7"})
    add(t.Number(text).image);
  // With p = 24 these four are 1 + 2^-23, 2^-24, 16777216 and 25165824.
  add(ratio((U128{1} << (p - 1)) + 1, 1 - p));  // after 1
  add(ratio(1, -p));                            // half the gap after 1
  add(ratio(1, p));                             // 2^p
  add(ratio(3, p - 1));                         // 2^p + 2^(p-1)
  for (const LandmarkValue& v : LandmarkValues(kind)) {
    const std::string_view code = v.code;
    if (code == "largest" || code == "smallest_denormal" || code == "smallest_normal" ||
        code == "largest_denormal" || code == "plus_zero")
      add(EncodeFields(kind, v.fields));
  }
  // The value after the smallest normal: every significand bit, at the bottom of the range.
  RealFields afterNormal;
  afterNormal.exponentField = 1;
  afterNormal.integerBit = !HasHiddenBit(kind);
  // A format without fraction bits has no such value; fraction 0 then gives the smallest normal,
  // which `add` has already.
  afterNormal.fraction = FractionBits(kind) > 0 ? 1 : 0;
  add(EncodeFields(kind, afterNormal));
  // Taken before the loop, because `add` lengthens the list and the negatives must not be negated
  // in turn.
  const std::size_t positive = values.size();
  // -0 breaks none of them that 0 does not.
  for (std::size_t i = 0; i < positive; ++i) {
    if (ClassOf(kind, DecodeFields(kind, values[i])) != RealClass::Zero)
      add(Negated(kind, values[i]));
  }
  return values;
}

// The first tuple of `values` (the ones of lowest indices first) for which the identity fails.
std::optional<std::vector<ByteImage>> FirstBreaking(const Row& row, const InType& t, RealKind other,
                                                    const std::vector<ByteImage>& values) {
  const std::size_t n = values.size();
  const int k = row.variables;
  std::array<std::size_t, 3> at{};
  // Layer m: every tuple whose largest index is m.
  for (std::size_t m = 0; m < n; ++m) {
    const std::size_t combinations = k == 1   ? 1
                                     : k == 2 ? (m + 1) * (m + 1)
                                              : (m + 1) * (m + 1) * (m + 1);
    // `c` is read as k digits in base m + 1, the first variable lowest. For k = 2 and m = 1 it
    // gives (0,0), (1,0), (0,1), (1,1).
    for (std::size_t c = 0; c < combinations; ++c) {
      std::size_t rest = c;
      bool top = false;
      for (int i = 0; i < k; ++i) {
        at[static_cast<std::size_t>(i)] = k == 1 ? m : rest % (m + 1);
        rest /= m + 1;
        top = top || at[static_cast<std::size_t>(i)] == m;
      }
      // A tuple without index m belongs to an earlier layer and was tried there; (0,0) above is
      // skipped for this reason.
      if (!top) continue;
      std::vector<ByteImage> tuple;
      for (int i = 0; i < k; ++i) tuple.push_back(values[at[static_cast<std::size_t>(i)]]);
      const Sides s = row.sides(t, other, tuple);
      const std::optional<int> order = CompareValues(t.kind, s.left, s.right);
      // A missing order breaks the identity too, so a tuple that ends in a NaN is a
      // counterexample.
      if (!order || *order != (row.greater ? 1 : 0)) return tuple;
    }
  }
  return std::nullopt;
}

// Past these many bits a format's values are too many to try every tuple of (in a fraction of
// a second in the page): by the number of variables.
constexpr std::array<int, 3> ExhaustiveBits = {12, 7, 5};

}  // namespace

const char* IdentityCode(Identity identity) { return RowOf(identity).code; }
int IdentityVariables(Identity identity) { return RowOf(identity).variables; }
int IdentityLevel(Identity identity) { return RowOf(identity).level; }

// Replaces the first {T} and the first {W}, which is enough because no row's text has either
// twice. An identity without them comes back unchanged, whatever types are given.
std::string IdentityText(Identity identity, RealKind type, RealKind other) {
  std::string text = RowOf(identity).text;
  if (const std::size_t at = text.find("{T}"); at != std::string::npos)
    text.replace(at, 3, TypeName(type));
  if (const std::size_t at = text.find("{W}"); at != std::string::npos)
    text.replace(at, 3, TypeName(other));
  return text;
}

bool Statable(Identity identity, RealKind type) {
  for (const char* constant : RowOf(identity).constants) {
    if (constant == nullptr) continue;
    const DecimalReading r = ReadDecimal(type, constant, U'.', RoundingMode::TowardZero);
    const DecimalReading up = ReadDecimal(type, constant, U'.', RoundingMode::TowardPositive);
    if (r.outcome != DecimalReading::Stored || r.image != up.image) return false;
  }
  return true;
}

IdentitySides EvaluateIdentity(Identity identity, RealKind type, RealKind other, RoundingMode mode,
                               std::span<const ByteImage> values) {
  const Row& row = RowOf(identity);
  // The sides functions index the values without a check, so there must be one for each variable,
  // in the order x, y, z.
  assert(static_cast<int>(values.size()) == row.variables);
  const Sides s = row.sides(InType{type, mode}, other, values);
  const std::optional<int> order = CompareValues(type, s.left, s.right);
  // `order` is tested first, so a NaN on either side gives false and the empty optional is not
  // read.
  return {s.left, s.right, order && *order == (row.greater ? 1 : 0)};
}

// True is a proof for the finite values of the type; false says only that there is no such proof
// here, and a counterexample still has to be found.
bool ProvedAlways(Identity identity, RealKind type, RealKind other, RoundingMode mode) {
  switch (identity) {
    case Identity::RoundTrip:
      // The type gone through is the one that must hold the values, so `other` is the wide one.
      return HoldsEveryValue(other, type);
    case Identity::Commutative:
    case Identity::TwiceIsSum:
      // Both sides round the same exact number, so they can differ only where overflow gives a
      // NaN.
      return OverflowOrdered(type, mode);
    case Identity::HalfTimes:
      return true;
    case Identity::Antisymmetric:
      // The two directed modes round y - x and x - y the same way on the number line, not to
      // mirrored values, so the proof fails for them.
      return mode != RoundingMode::TowardPositive && mode != RoundingMode::TowardNegative &&
             OverflowOrdered(type, mode);
    case Identity::PlusOneGrows: {
      if (mode != RoundingMode::TowardPositive) return false;
      const InType t{type, mode};
      const SideValue largest{EncodeFields(type, LargestFields(type, false)), false};
      const SideValue past = t.Add(largest, largest);
      // OverflowOrdered would be too weak here: it also accepts a sum held at the largest value,
      // and then x + 1 is not greater than x for the largest x. Only an infinity is.
      return !past.none && ClassOf(type, DecodeFields(type, past.image)) == RealClass::Infinity;
    }
    default:
      return false;
  }
}

std::optional<std::vector<ByteImage>> FindCounterExample(Identity identity, RealKind type,
                                                         RealKind other, RoundingMode mode,
                                                         Search search) {
  const Row& row = RowOf(identity);
  const InType t{type, mode};
  // The short list goes first even where a full search follows, because its values make examples
  // that are easier to read.
  if (auto found = FirstBreaking(row, t, other, Candidates(type, mode))) return found;
  // After this search finds nothing, the identity holds for every finite value of the type.
  // Without it an empty result means only that the short list did not break the identity.
  if (search == Search::Exhaustive &&
      BitCount(type) <= ExhaustiveBits[static_cast<std::size_t>(row.variables - 1)])
    return FirstBreaking(row, t, other, FiniteValues(type));
  return std::nullopt;
}

// Returns the words with {T} and {W} still in them, unlike IdentityText; the caller has to put in
// the type names.
Words IdentityReason(Identity identity, bool holds) {
  return holds ? RowOf(identity).holds : RowOf(identity).fails;
}

}  // namespace mantika
