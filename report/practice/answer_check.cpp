#include "answer_check.h"

#include <algorithm>
#include <array>

#include "big_uint.h"
#include "calculation.h"
#include "class_words.h"
#include "decimal_reading.h"
#include "decimal_text.h"
#include "exact_answer.h"
#include "exact_decimal.h"
#include "exact_ratio.h"
#include "explanation.h"
#include "hex_codec.h"
#include "identity_answer.h"
#include "real_fields.h"
#include "text.h"
#include "typed_number.h"
#include "value_report.h"

namespace mantika {

namespace {

ByteImage Reversed(RealKind kind, ByteImage image) {
  std::reverse(image.begin(), image.begin() + ByteSize(kind));
  return image;
}

ByteImage WithSign(RealKind kind, const ByteImage& image, bool sign) {
  RealFields f = DecodeFields(kind, image);
  f.sign = sign;
  return EncodeFields(kind, f);
}

// Bytes (2 hex digits each) or bits, most significant first, blanks, "_" and a 0x allowed.
std::optional<ByteImage> ReadPattern(RealKind kind, std::string_view answer) {
  std::string s;
  for (char c : answer) {
    if (c != ' ' && c != '\t' && c != '_') s += c;
  }
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.erase(0, 2);
  ByteImage image{};
  if (s.size() == static_cast<std::size_t>(BitCount(kind)) &&
      s.find_first_not_of("01") == std::string::npos) {
    for (int n = 0; n < BitCount(kind); ++n) {
      if (s[s.size() - 1 - static_cast<std::size_t>(n)] == '1') {
        image[static_cast<std::size_t>(n / 8)] |= static_cast<std::uint8_t>(1 << (n % 8));
      }
    }
    return image;
  }
  if (s.size() != static_cast<std::size_t>(2 * ByteSize(kind))) return std::nullopt;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::optional<int> v = HexDigitValue(static_cast<unsigned char>(s[i]));
    if (!v) return std::nullopt;
    const std::size_t byte = static_cast<std::size_t>(ByteSize(kind)) - 1 - i / 2;
    image[byte] = static_cast<std::uint8_t>(image[byte] | (i % 2 == 0 ? *v << 4 : *v));
  }
  return image;
}

// A decimal text's number exactly, and its significant digits.
struct DecimalAnswer {
  TypedNumber typed;
  ExactRatio value;
};

std::optional<DecimalAnswer> ReadDecimalAnswer(std::string_view text, char32_t mark) {
  const std::optional<ParsedDecimal> parts =
      ParseDecimalText(text, mark, ExponentDigits::AnyLength);
  if (!parts) return std::nullopt;
  DecimalAnswer answer{TypedNumberOf(text, *parts), {}};
  const std::optional<ExactRatio> value = RatioOfTyped(answer.typed);
  if (!value) return std::nullopt;
  answer.value = *value;
  return answer;
}

bool SameValue(const ExactRatio& a, const ExactRatio& b) {
  const std::optional<ExactRatio> difference = RatioSum(a, RatioNegated(b));
  return difference && IsZero(*difference);
}

// Whether the answer's digits are the value's cut to as many digits as the answer has, or
// cut and rounded up (half up or half to even, a writer may do either).
bool WrittenAs(const TypedNumber& answer, const TypedNumber& exact) {
  if (answer.digits.empty() || exact.digits.empty()) return answer.digits == exact.digits;
  if (answer.negative != exact.negative) return false;
  const std::size_t n = answer.digits.size();
  if (exact.digits.size() <= n) return exact.digits == answer.digits && exact.k == answer.k;
  const std::string cut = exact.digits.substr(0, n);
  const std::int64_t k = exact.k;
  const auto same = [&](std::string digits, std::int64_t at) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits == answer.digits && at == answer.k;
  };
  if (same(cut, k)) return true;
  const std::string up = AddToDigits(cut, 1);
  // 99 up is 100: one digit longer, one place higher.
  return same(up.substr(0, n), up.size() > n ? k + 1 : k);
}

// The value of the pattern as a student might misread it, for the mistakes of reading bytes.
std::vector<std::pair<Mistake, TypedNumber>> MisreadValues(RealKind kind, const ByteImage& image) {
  std::vector<std::pair<Mistake, TypedNumber>> values;
  const RealFields f = DecodeFields(kind, image);
  const RealClass c = ClassOf(kind, f);
  if (c != RealClass::Normal && c != RealClass::Denormal) return values;
  const auto add = [&](Mistake m, U128 significand, std::int64_t exponent) {
    TypedNumber value = NumberOfText(ExactDecimal(BigUint(significand), exponent));
    value.negative = f.sign;
    values.push_back({m, value});
  };
  const int fraction = FractionBits(kind);
  const U128 full = f.fraction | (U128{1} << fraction);
  const std::int64_t e = static_cast<std::int64_t>(f.exponentField) - Bias(kind);
  if (c == RealClass::Normal) {
    add(Mistake::HiddenBitForgotten, f.fraction, e - fraction);
    add(Mistake::BiasNotSubtracted, full, static_cast<std::int64_t>(f.exponentField) - fraction);
    // A bias one larger (2^(k-1)) halves the value; the other way is a misplaced point.
    add(Mistake::BiasPowerOfTwo, full, e - 1 - fraction);
    add(Mistake::ExponentOffByOne, full, e + 1 - fraction);
  } else {
    add(Mistake::DenormalHiddenBit, full, 1 - Bias(kind) - fraction);
    add(Mistake::ExponentOffByOne, f.fraction, -Bias(kind) - fraction);
  }
  // (In a format of whole bytes only; the bytes of 12 bits reversed set bits beyond them.)
  const ByteImage reversed = Reversed(kind, image);
  if (reversed != image && WithinPattern(kind, reversed)) {
    if (const std::optional<std::string> exact = InspectValue(kind, reversed).exact;
        exact && ClassOf(kind, DecodeFields(kind, reversed)) <= RealClass::Normal) {
      values.insert(values.begin(), {Mistake::ByteOrder, NumberOfText(*exact)});
    }
  }
  return values;
}

// The step of the bytes' solution a reading mistake belongs to.
StepTopic ReadingStep(Mistake m) {
  switch (m) {
    case Mistake::ByteOrder:
      return StepTopic::Bits;
    case Mistake::Sign:
    case Mistake::BiasNotSubtracted:
    case Mistake::BiasPowerOfTwo:
    case Mistake::ExponentOffByOne:
      return StepTopic::FieldValues;
    default:
      return StepTopic::Exact;
  }
}

// Where a wrong decimal answer first departs: its sign, the place of its point, or a digit.
void FirstWrongDigit(AnswerCheck& check, const TypedNumber& answer, const TypedNumber& r) {
  check.mistake = Mistake::Other;
  check.step = StepTopic::Exact;
  if (answer.negative != r.negative && !r.digits.empty()) {
    check.field = AnswerField::Sign;
    return;
  }
  if (answer.k != r.k && !answer.digits.empty() && !r.digits.empty()) {
    check.field = AnswerField::Point;
    return;
  }
  check.field = AnswerField::Digits;
  std::size_t i = 0;
  while (i < answer.digits.size() && i < r.digits.size() && answer.digits[i] == r.digits[i]) ++i;
  check.digit = i + 1;
}

// A decimal value (the exact value, the ulp, or a shortest text that does not read back):
// right when equal to `right`; wrong answers compared with the pattern's value misread in each
// known way (with `misreadings`), or for the ulp with twice and half of it. An exact answer
// must equal a misreading; a shortest one need only be it written with the answer's digits.
void CheckValue(AnswerCheck& check, const Task& task, const DecimalAnswer& answer,
                const TypedNumber& right, bool misreadings) {
  const RealKind kind = task.id.set.type;
  if (SameValue(answer.value, *RatioOfTyped(right))) return;
  check.verdict = AnswerCheck::Wrong;
  const bool written = task.asks == Asks::Shortest;
  const auto is = [&](const TypedNumber& value) {
    return written ? WrittenAs(answer.typed, value) : SameValue(answer.value, *RatioOfTyped(value));
  };
  TypedNumber negated = right;
  negated.negative = !right.negative;
  const bool zero = right.digits.empty() && !right.negative;
  if (!zero && is(negated)) {
    check.mistake = Mistake::Sign;
    check.step = StepTopic::FieldValues;
    check.bits = {SignRange(FormatOf(kind))};
    return;
  }
  if (misreadings) {
    for (const auto& [mistake, value] : MisreadValues(kind, task.pattern)) {
      if (!is(value)) continue;
      check.mistake = mistake;
      check.step = ReadingStep(mistake);
      return;
    }
  } else {
    // The ulp: twice or half of it is the exponent off by one.
    const ExactRatio r = *RatioOfTyped(right);
    for (const std::int64_t d : {1, -1}) {
      ExactRatio scaled = r;
      scaled.exponent += d;
      if (SameValue(answer.value, scaled)) {
        check.mistake = Mistake::ExponentOffByOne;
        check.step = StepTopic::FieldValues;
        return;
      }
    }
  }
  FirstWrongDigit(check, answer.typed, right);
}

// The facts of the rounding that gave the right bytes.
struct RoundingFacts {
  Rounding rounding = Rounding::Exact;
  std::optional<ByteImage> towardZero, awayFromZero;
  int guard = 0, sticky = 0;
  std::optional<ByteImage> onceRounded;  // an operation: its exact decimal result rounded once
  // The task's mode, and the result rounded to nearest instead where that differs.
  std::optional<RoundingMode> mode;
  std::optional<ByteImage> nearest;
};

std::optional<ByteImage> AwayNeighbour(RealKind kind, const ByteImage& image) {
  const Inspection in = InspectImage(kind, image, U'.');
  const std::optional<Neighbour>& n = in.fields.sign ? in.previous : in.next;
  if (!n) return std::nullopt;
  return n->image;
}

// A mistake found, and the step where it was made.
struct Diagnosis {
  Mistake mistake;
  StepTopic step;
  int shift = 0;  // FractionShifted
};

// A denormal written as a normal number: a normal exponent field, an integer bit, or the
// leading 1 of its fraction dropped as if it were hidden.
std::optional<Diagnosis> DenormalMistake(RealKind kind, const RealFields& R, const RealFields& A) {
  const int fractionBits = FractionBits(kind);
  const U128 mask = (U128{1} << fractionBits) - 1;
  const auto allOnes = static_cast<std::uint32_t>(AllOnesExponent(kind));
  // The all-ones field holds numbers too where the format has no infinity.
  const bool normalExponent =
      A.exponentField != 0 && (A.exponentField != allOnes || ClassOf(kind, A) == RealClass::Normal);
  const int lead = BitLength(R.fraction) - 1;
  const U128 dropped = (R.fraction ^ (U128{1} << lead)) << (fractionBits - lead);
  if (normalExponent || A.integerBit ||
      (A.exponentField == 0 && (A.fraction & mask) == (dropped & mask))) {
    return Diagnosis{Mistake::DenormalHiddenBit, StepTopic::Exponent};
  }
  return std::nullopt;
}

// A normal number's mistakes: the hidden bit stored, the bias, the normalising, the fraction
// moved.
std::optional<Diagnosis> NormalMistake(RealKind kind, const RealFields& R, const RealFields& A) {
  const int fractionBits = FractionBits(kind);
  const U128 mask = (U128{1} << fractionBits) - 1;
  const auto allOnes = static_cast<std::uint32_t>(AllOnesExponent(kind));
  const std::uint32_t E = R.exponentField;
  const U128 lead = U128{1} << fractionBits;
  // The leading 1 stored: the fraction moved right by one with the 1 in front of it (the
  // bit moved out rounded, or not).
  const auto hiddenStored = [&](bool rounded) {
    if (!HasHiddenBit(kind)) {
      return !rounded && !A.integerBit && A.exponentField == E && A.fraction == R.fraction;
    }
    const U128 shifted = (R.fraction | lead) >> 1;
    return A.exponentField == E && A.fraction == (rounded ? shifted + (R.fraction & 1) : shifted);
  };
  // The fraction moved k places (the bits moved out rounded, or not).
  const auto shiftedBy = [&](bool rounded) {
    if (A.exponentField != E || A.integerBit != R.integerBit || R.fraction == 0) return 0;
    for (int k = 1; k < fractionBits; ++k) {
      for (const int direction : {1, -1}) {
        const U128 moved = direction > 0 ? (R.fraction << k) & mask : R.fraction >> k;
        if (moved == R.fraction) continue;
        const bool near = A.fraction + 1 == moved || A.fraction == moved + 1;
        if (rounded ? near : A.fraction == moved) return direction * k;
      }
    }
    return 0;
  };
  if (hiddenStored(false)) return Diagnosis{Mistake::HiddenBitStored, StepTopic::Fields};
  // (A bias of 0 left out or added twice changes nothing.)
  const auto bias = static_cast<std::uint32_t>(Bias(kind));
  if (bias != 0 && A.exponentField == ((E - bias) & allOnes))
    return Diagnosis{Mistake::BiasNotAdded, StepTopic::Exponent};
  if (bias != 0 && A.exponentField == ((E + bias) & allOnes))
    return Diagnosis{Mistake::BiasAddedTwice, StepTopic::Exponent};
  // The exponent one higher over the right fraction: the bias taken as 2^(k-1).
  if (A.exponentField == E + 1 && A.fraction == R.fraction && A.integerBit == R.integerBit)
    return Diagnosis{Mistake::BiasPowerOfTwo, StepTopic::Exponent};
  if (A.exponentField == E + 1 || A.exponentField + 1 == E) {
    return Diagnosis{Mistake::ExponentOffByOne, StepTopic::Normalised};
  }
  for (const bool rounded : {false, true}) {
    if (rounded && hiddenStored(true))
      return Diagnosis{Mistake::HiddenBitStored, StepTopic::Fields};
    if (const int k = shiftedBy(rounded))
      return Diagnosis{Mistake::FractionShifted, StepTopic::Fields, k};
  }
  return std::nullopt;
}

// A wrong pattern for the right one: the first mistake that makes the one from the other,
// tried in the order of the steps that make them (memory order and sign, the rounding, the
// denormal, the hidden bit, the bias, the normalising, the fraction), else the first field
// that differs.
void DiagnosePattern(AnswerCheck& check, RealKind kind, const ByteImage& right,
                     const ByteImage& answer, const RoundingFacts& r, bool neighbour) {
  check.verdict = AnswerCheck::Wrong;
  check.bits = DifferingRuns(FormatOf(kind), right, answer);
  const RealFields R = DecodeFields(kind, right), A = DecodeFields(kind, answer);
  const auto is = [&](Mistake m, StepTopic step) {
    check.mistake = m;
    check.step = step;
  };
  check.guard = r.guard;
  check.sticky = r.sticky;
  check.mode = r.mode;
  check.rounding = r.rounding;
  check.negative = R.sign;
  if (ByteSize(kind) > 1 && answer == Reversed(kind, right))
    return is(Mistake::ByteOrder, StepTopic::Bytes);
  if (answer == WithSign(kind, right, !R.sign)) return is(Mistake::Sign, StepTopic::Sign);
  const bool tie = r.rounding == Rounding::TieDown || r.rounding == Rounding::TieUp;
  const bool up = r.rounding == Rounding::Up || r.rounding == Rounding::TieUp;
  const std::optional<ByteImage>& other = up ? r.towardZero : r.awayFromZero;
  // In a mode, the words of rounding to nearest do not hold: the mode's own.
  if (r.mode && r.nearest && answer == *r.nearest)
    return is(Mistake::NearestNotMode, StepTopic::Rounding);
  if (r.mode && r.rounding != Rounding::Exact && other && answer == *other)
    return is(Mistake::ModeDirection, StepTopic::Rounding);
  if (r.rounding != Rounding::Exact && other && answer == *other) {
    return is(tie  ? Mistake::TieAwayFromEven
              : up ? Mistake::Truncated
                   : Mistake::RoundedUp,
              StepTopic::Rounding);
  }
  if (r.onceRounded && answer == *r.onceRounded)
    return is(Mistake::OperandsNotRounded, StepTopic::Operand);
  if (A.sign != R.sign) {
    check.field = AnswerField::Sign;
    return is(Mistake::Other, StepTopic::Sign);
  }
  // Counting from one value to the next, the pattern is one whole number: the fraction's
  // carry or borrow goes on into the exponent field.
  if (neighbour && A.exponentField != R.exponentField)
    return is(Mistake::FieldCarry, StepTopic::Bits);
  const RealClass rightClass = neighbour ? RealClass::Zero : ClassOf(kind, R);
  const std::optional<Diagnosis> found =
      rightClass == RealClass::Denormal ? DenormalMistake(kind, R, A)
      : rightClass == RealClass::Normal ? NormalMistake(kind, R, A)
                                        : std::nullopt;
  if (found) {
    check.shift = found->shift;
    return is(found->mistake, found->step);
  }
  check.mistake = Mistake::Other;
  if (A.exponentField != R.exponentField) {
    check.field = AnswerField::Exponent;
    check.step = StepTopic::Exponent;
  } else if (A.integerBit != R.integerBit) {
    check.field = AnswerField::IntegerBit;
    check.step = StepTopic::Normalised;
  } else {
    check.field = AnswerField::Fraction;
    check.step = StepTopic::Rounding;
  }
}

// Which exponent field a class has: 0, between, or all ones (for e4m3 the top field holds
// numbers too, but for its NaN).
enum class FieldBand { Zero, Between, AllOnes };

FieldBand BandOf(RealKind kind, const RealFields& f) {
  if (f.exponentField == 0) return FieldBand::Zero;
  if (f.exponentField != static_cast<std::uint32_t>(AllOnesExponent(kind)))
    return FieldBand::Between;
  if (TopExponentOf(kind) == TopExponent::NanOnly &&
      f.fraction != (U128{1} << FractionBits(kind)) - 1) {
    return FieldBand::Between;
  }
  return FieldBand::AllOnes;
}

FieldBand BandOf(RealClass c) {
  switch (c) {
    case RealClass::Zero:
    case RealClass::Denormal:
    case RealClass::PseudoDenormal:
      return FieldBand::Zero;
    case RealClass::Normal:
    case RealClass::Unnormal:
      return FieldBand::Between;
    default:
      return FieldBand::AllOnes;
  }
}

bool IntegerBitOf(RealClass c) {
  return c != RealClass::Unnormal && c != RealClass::PseudoInfinity && c != RealClass::PseudoNaN &&
         c != RealClass::Zero && c != RealClass::Denormal;
}

void CheckClass(AnswerCheck& check, const Task& task, std::string_view answer) {
  const RealKind kind = task.id.set.type;
  bool bareNan = false;
  const std::optional<RealClass> given = ClassNamed(answer, bareNan);
  if (!given) {
    check.verdict = AnswerCheck::Unreadable;
    check.problem = {ProblemCode::NotAClass, {}, kind};
    return;
  }
  check.givenClass = given;
  const RealClass right = task.valueClass;
  const bool oneNan = HasOneNanClass(kind);
  if (*given == right && !(bareNan && !oneNan)) return;
  check.verdict = AnswerCheck::Wrong;
  check.step = StepTopic::Class;
  const RealFields f = DecodeFields(kind, task.pattern);
  if (BandOf(kind, f) != BandOf(*given)) {
    check.mistake = Mistake::ClassExponent;
    check.bits = {ExponentRange(FormatOf(kind))};
  } else if (!HasHiddenBit(kind) && f.integerBit != IntegerBitOf(*given)) {
    check.mistake = Mistake::ClassIntegerBit;
    check.bits = {IntegerBitRange(FormatOf(kind))};
  } else {
    check.mistake = Mistake::ClassFraction;
    const bool nanKinds = (right == RealClass::QuietNaN || right == RealClass::SignallingNaN) &&
                          (*given == RealClass::QuietNaN || *given == RealClass::SignallingNaN);
    check.bits = {nanKinds ? BitRange{FractionBits(kind) - 1, FractionBits(kind) - 1}
                           : FractionRange(FormatOf(kind))};
  }
}

}  // namespace

namespace {

// How the task's own result was rounded: what a wrong pattern is held against.
RoundingFacts RoundingOfTask(const Task& task) {
  const RealKind kind = task.id.set.type;
  RoundingFacts facts;
  const std::optional<RoundingMode> mode = task.id.set.mode;
  facts.mode = mode;
  if (task.kind == TaskKind::ToBytes) {
    const Explanation x = *ExplainTyped(kind, task.decimal, U'.', StepNumbers::All, mode);
    if (mode) {
      const ByteImage nearest = ExplainTyped(kind, task.decimal, U'.')->image;
      if (nearest != x.image) facts.nearest = nearest;
    }
    facts.rounding = x.rounding;
    facts.guard = x.guard;
    facts.sticky = x.sticky;
    if (!x.overflow && x.rounding != Rounding::Exact) {
      // Cut to zero, the kept bits are +0 where the format has no -0.
      RealFields truncated = x.truncated;
      if (!HasNegativeZero(kind) && ClassOf(kind, truncated) == RealClass::QuietNaN)
        truncated.sign = false;
      const ByteImage kept = EncodeFields(kind, truncated);
      facts.towardZero = kept;
      facts.awayFromZero = kept == x.image ? AwayNeighbour(kind, kept) : x.image;
    }
  } else if (task.kind == TaskKind::Operation || task.kind == TaskKind::Convert) {
    const Calculation c =
        std::get<Calculation>(EvaluateExpression(task.expression, kind, false, U'.', mode));
    if (mode) {
      const ByteImage nearest =
          std::get<Calculation>(EvaluateExpression(task.expression, kind, false, U'.'))
              .result.image;
      if (nearest != c.result.image) facts.nearest = nearest;
    }
    const CalculationStep& last = c.steps.back();
    if (last.result && last.result->rounding) {
      const BinaryRounding& b = *last.result->rounding;
      facts.rounding = b.rounding;
      facts.guard = b.guard;
      facts.sticky = b.sticky;
      if (!b.overflow && last.towardZero) facts.towardZero = last.towardZero->image;
      if (!b.overflow && last.awayFromZero) facts.awayFromZero = last.awayFromZero->image;
    }
    if (c.correctlyRounded && c.correctlyRounded->image != task.image) {
      facts.onceRounded = c.correctlyRounded->image;
    }
  }
  // A NaN in infinity's place (fn, fnuz) is no neighbour a rounding could take.
  for (std::optional<ByteImage>* side : {&facts.towardZero, &facts.awayFromZero}) {
    const auto c = *side ? ClassOf(kind, DecodeFields(kind, **side)) : RealClass::Zero;
    if (c == RealClass::QuietNaN || c == RealClass::SignallingNaN) side->reset();
  }
  return facts;
}

// An answer of bytes: a pattern, or for an operation a decimal that reads to its bytes.
void CheckBytes(AnswerCheck& check, const Task& task, std::string_view answer, char32_t mark) {
  const RealKind kind = task.id.set.type;
  std::optional<ByteImage> image = ReadPattern(kind, answer);
  if (!image && task.kind == TaskKind::Operation) {
    const DecimalReading reading = ReadDecimal(kind, answer, mark);
    if (reading.outcome == DecimalReading::Stored) image = reading.image;
  }
  if (!image) {
    check.verdict = AnswerCheck::Unreadable;
    check.problem = {
        task.kind == TaskKind::Operation ? ProblemCode::NotBytesNorNumber : ProblemCode::NotBytes,
        {{"hex_digits", std::int64_t{2} * ByteSize(kind)},
         {"bit_count", std::int64_t{BitCount(kind)}}},
        kind};
    return;
  }
  check.answerImage = image;
  if (*image == task.image) return;
  if (task.kind == TaskKind::Neighbour) {
    // The neighbour on the other side is the way taken wrongly.
    const Inspection in = InspectImage(kind, task.pattern, U'.');
    const std::optional<Neighbour>& other = task.asks == Asks::Next ? in.previous : in.next;
    if (other && *image == other->image) {
      check.verdict = AnswerCheck::Wrong;
      check.mistake = Mistake::WrongDirection;
      check.step = StepTopic::Bits;
      check.bits = DifferingRuns(FormatOf(kind), task.image, *image);
      return;
    }
  }
  DiagnosePattern(check, kind, task.image, *image, RoundingOfTask(task),
                  task.kind == TaskKind::Neighbour);
  if ((task.kind == TaskKind::Operation || task.kind == TaskKind::Convert) &&
      check.step != StepTopic::Operand) {
    check.step = StepTopic::Operation;
  }
  if (task.kind == TaskKind::Neighbour) check.step = StepTopic::Bits;
}

// The shortest text: any text of its length that reads back to the bytes. The exact value
// is not it, even where a reading rounding on the way does not read it back.
void CheckShortest(AnswerCheck& check, const Task& task, std::string_view answer,
                   const DecimalAnswer& decimal, char32_t mark) {
  const RealKind kind = task.id.set.type;
  const DecimalReading reading = ReadDecimal(kind, answer, mark);
  const TypedNumber& shortest = task.number;
  const TypedNumber exact = NumberOfText(*InspectValue(kind, task.pattern).exact);
  if (reading.outcome == DecimalReading::Stored) check.answerImage = reading.image;
  if ((reading.outcome == DecimalReading::Stored && reading.image == task.pattern) ||
      SameValue(decimal.value, *RatioOfTyped(exact))) {
    const std::size_t given = std::max<std::size_t>(decimal.typed.digits.size(), 1);
    const std::size_t needed = std::max<std::size_t>(shortest.digits.size(), 1);
    if (given <= needed) return;
    check.verdict = AnswerCheck::Wrong;
    check.mistake = Mistake::NotShortest;
    check.step = StepTopic::Exact;
    check.digitsGiven = given;
    check.digitsNeeded = needed;
    return;
  }
  CheckValue(check, task, decimal, exact, true);
  if (check.mistake == Mistake::Other) FirstWrongDigit(check, decimal.typed, task.number);
  if (check.answerImage)
    check.bits = DifferingRuns(FormatOf(kind), task.pattern, *check.answerImage);
}

// The value a question about the format asks for.
ExactRatio FormatValue(const Task& task) {
  if (task.asks == Asks::Bias || task.asks == Asks::NanCount || task.asks == Asks::OneToTwo)
    return *RatioOfTyped(task.number);
  return RatioOfBinary(false, task.significand, task.exponent);
}

ExactRatio Scaled(ExactRatio r, std::int64_t places) {
  r.exponent += places;
  return r;
}

// The same widths under each other policy (ieee only with a fraction): another rule for the
// top of the range.
std::vector<RealKind> OtherPolicies(RealKind kind) {
  std::vector<RealKind> others;
  for (int t = 0; t < 4; ++t) {
    RealFormat other = FormatOf(kind);
    other.top = static_cast<TopExponent>(t);
    if (other.top == TopExponentOf(kind) ||
        (other.top == TopExponent::Specials && FractionBits(kind) == 0)) {
      continue;
    }
    others.push_back(KindOf(other));
  }
  return others;
}

// A wrong value for a question about the format: the value some other rule or a slip gives.
void DiagnoseFormatValue(AnswerCheck& check, const Task& task, const ExactRatio& given) {
  const RealKind kind = task.id.set.type;
  const ExactRatio right = FormatValue(task);
  check.verdict = AnswerCheck::Wrong;
  const auto is = [&](Mistake m, StepTopic step) {
    check.mistake = m;
    check.step = step;
  };
  if (!IsZero(right) && SameValue(given, RatioNegated(right)))
    return is(Mistake::Sign, StepTopic::Sign);
  const int x = ExponentBits(kind), y = FractionBits(kind);
  const ExactRatio smallestNormal = RatioOfBinary(false, 1, 1 - Bias(kind));
  const ExactRatio smallestDenormal = RatioOfBinary(false, 1, 1 - Bias(kind) - y);
  switch (task.asks) {
    case Asks::Bias:
      if (SameValue(given, RatioOfBinary(false, 1, x - 1)))
        return is(Mistake::BiasPowerOfTwo, StepTopic::Exponent);
      break;
    case Asks::Largest: {
      for (const RealKind other : OtherPolicies(kind)) {
        const Magnitude m = *MagnitudeOf(other, LargestFields(other, false));
        if (SameValue(given, RatioOfBinary(false, m.m, m.e)))
          return is(Mistake::TopExponentRule, StepTopic::Class);
      }
      break;
    }
    case Asks::SmallestNormal:
      if (y > 0 && SameValue(given, smallestDenormal))
        return is(Mistake::NormalDenormalSwapped, StepTopic::FieldValues);
      break;
    case Asks::SmallestDenormal:
    case Asks::LargestDenormal:
      if (task.asks == Asks::SmallestDenormal && SameValue(given, smallestNormal))
        return is(Mistake::NormalDenormalSwapped, StepTopic::FieldValues);
      if (SameValue(given, Scaled(right, -1)))
        return is(Mistake::DenormalExponent, StepTopic::Exponent);
      break;
    case Asks::NanCount: {
      const U128 n = NanPatternCount(kind);
      if (TopExponentOf(kind) == TopExponent::Specials) {
        if (SameValue(given, RatioOfBinary(false, n / 2, 0)))
          return is(Mistake::NanSigns, StepTopic::Class);
        if (SameValue(given, RatioOfBinary(false, n + 2, 0)))
          return is(Mistake::InfinitiesCounted, StepTopic::Class);
      }
      for (const RealKind other : OtherPolicies(kind)) {
        if (SameValue(given, RatioOfBinary(false, NanPatternCount(other), 0)))
          return is(Mistake::TopExponentRule, StepTopic::Class);
      }
      break;
    }
    case Asks::UlpOfOne:
    case Asks::OneToTwo:
      if (task.asks == Asks::UlpOfOne && SameValue(given, Scaled(right, -1)))
        return is(Mistake::UnitRoundoff, StepTopic::FieldValues);
      if (SameValue(given, Scaled(right, -1)) || SameValue(given, Scaled(right, 1)))
        return is(Mistake::FractionBitsMiscounted, StepTopic::Fields);
      break;
    default:
      break;
  }
  // Twice or half the value: an exponent off by one.
  if (task.asks != Asks::Bias && task.asks != Asks::NanCount && task.asks != Asks::OneToTwo &&
      (SameValue(given, Scaled(right, 1)) || SameValue(given, Scaled(right, -1)))) {
    return is(Mistake::ExponentOffByOne, StepTopic::Exponent);
  }
  check.mistake = Mistake::Other;
  check.field = AnswerField::Value;
  check.step = StepTopic::Exact;
}

// A row's cells: "7; 0; 1.25; 1.25" or "7 0 1.25 1.25", each perhaps "E = 0".
std::optional<std::vector<ExactRatio>> ReadRow(std::string_view answer, char32_t mark) {
  std::vector<std::string> cells(1);
  const bool semicolons = answer.find(';') != std::string_view::npos;
  for (const char c : answer) {
    if (semicolons ? c == ';' : c == ' ' || c == '\t') {
      if (!semicolons && cells.back().empty()) continue;
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  if (!semicolons && cells.back().empty()) cells.pop_back();
  std::vector<ExactRatio> values;
  for (std::string& cell : cells) {
    if (const std::size_t eq = cell.find('='); eq != std::string::npos) cell.erase(0, eq + 1);
    const std::optional<ExactRatio> value = ReadExactAnswer(cell, mark);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  if (values.size() != 4) return std::nullopt;
  return values;
}

void CheckRow(AnswerCheck& check, const Task& task, std::string_view answer, char32_t mark) {
  const RealKind kind = task.id.set.type;
  const std::optional<std::vector<ExactRatio>> cells = ReadRow(answer, mark);
  if (!cells) {
    check.verdict = AnswerCheck::Unreadable;
    check.problem = {ProblemCode::NotARow, {}};
    return;
  }
  const RowCells row = RowOf(task);
  const int y = FractionBits(kind);
  const bool denormal = ClassOf(kind, DecodeFields(kind, task.pattern)) == RealClass::Denormal;
  const ExactRatio e = RatioOfBinary(row.field < 0, static_cast<U128>(row.field), 0);
  const ExactRatio E =
      RatioOfBinary(row.exponent < 0, static_cast<U128>(std::abs(row.exponent)), 0);
  const ExactRatio M = RatioOfBinary(false, row.significand, -y);
  const ExactRatio V = RatioOfBinary(row.negative, row.significand, row.place);
  const auto is = [&](Mistake m, AnswerField field, StepTopic step) {
    check.verdict = AnswerCheck::Wrong;
    check.mistake = m;
    check.field = field;
    check.step = step;
  };
  const std::vector<ExactRatio>& a = *cells;
  if (!SameValue(a[0], e))
    return is(Mistake::Other, AnswerField::FieldCell, StepTopic::FieldValues);
  if (!SameValue(a[1], E)) {
    if (!denormal && SameValue(a[1], e))
      return is(Mistake::BiasNotSubtracted, AnswerField::ExponentCell, StepTopic::FieldValues);
    // -bias: the exponent field 0 read as a normal one.
    const ExactRatio minusBias =
        RatioOfBinary(Bias(kind) > 0, static_cast<U128>(std::abs(Bias(kind))), 0);
    if (denormal && SameValue(a[1], minusBias))
      return is(Mistake::DenormalExponent, AnswerField::ExponentCell, StepTopic::FieldValues);
    return is(Mistake::Other, AnswerField::ExponentCell, StepTopic::FieldValues);
  }
  if (!SameValue(a[2], M)) {
    const U128 fraction = DecodeFields(kind, task.pattern).fraction;
    if (!denormal && HasHiddenBit(kind) && SameValue(a[2], RatioOfBinary(false, fraction, -y)))
      return is(Mistake::HiddenBitForgotten, AnswerField::SignificandCell, StepTopic::Class);
    if (denormal && SameValue(a[2], RatioOfBinary(false, fraction | (U128{1} << y), -y)))
      return is(Mistake::DenormalHiddenBit, AnswerField::SignificandCell, StepTopic::Class);
    return is(Mistake::Other, AnswerField::SignificandCell, StepTopic::Class);
  }
  if (!SameValue(a[3], V)) {
    if (SameValue(a[3], RatioNegated(V)))
      return is(Mistake::Sign, AnswerField::ValueCell, StepTopic::Exact);
    return is(Mistake::Other, AnswerField::ValueCell, StepTopic::Exact);
  }
}

}  // namespace

AnswerCheck CheckAnswer(const Task& task, std::string_view answer, char32_t mark) {
  AnswerCheck check;
  // Blanks around the answer are no part of it.
  while (!answer.empty() && (answer.front() == ' ' || answer.front() == '\t'))
    answer.remove_prefix(1);
  while (!answer.empty() && (answer.back() == ' ' || answer.back() == '\t'))
    answer.remove_suffix(1);
  if (!IsUtf8(answer)) {
    check.verdict = AnswerCheck::Unreadable;
    check.problem = {ProblemCode::AnswerNotUtf8, {}};
    return check;
  }
  if (task.asks == Asks::Class) {
    CheckClass(check, task, answer);
    return check;
  }
  if (task.asks == Asks::Always) {
    CheckIdentityAnswer(check, task, answer, mark);
    return check;
  }
  if (task.kind == TaskKind::Format || task.asks == Asks::Row) {
    // Either common mark, as for decimals.
    const char32_t other = mark == U',' ? U'.' : U',';
    if (task.asks == Asks::Row) {
      CheckRow(check, task, answer,
               ReadRow(answer, mark) || !ReadRow(answer, other) ? mark : other);
      return check;
    }
    const std::optional<ExactRatio> given = ReadExactAnswerEitherMark(answer, mark);
    if (!given) {
      check.verdict = AnswerCheck::Unreadable;
      check.problem = {ProblemCode::NotAnExactValue, {}};
    } else if (!SameValue(*given, FormatValue(task))) {
      DiagnoseFormatValue(check, task, *given);
    }
    return check;
  }
  // A decimal written with the other of the two common marks is read with it: a student at a
  // machine set to one habit writes the other just as often.
  if (!ParseDecimalText(answer, mark, ExponentDigits::AnyLength)) {
    for (const char32_t other : {U'.', U','}) {
      if (other != mark && ParseDecimalText(answer, other, ExponentDigits::AnyLength)) mark = other;
    }
  }
  if (task.asks == Asks::Bytes || task.asks == Asks::Next || task.asks == Asks::Previous) {
    CheckBytes(check, task, answer, mark);
    return check;
  }
  const std::optional<DecimalAnswer> decimal = ReadDecimalAnswer(answer, mark);
  if (!decimal) {
    check.verdict = AnswerCheck::Unreadable;
    check.problem = {ProblemCode::AnswerNotANumber, {}};
  } else if (task.asks != Asks::Shortest) {
    CheckValue(check, task, *decimal, task.number, task.asks == Asks::Exact);
  } else {
    CheckShortest(check, task, answer, *decimal, mark);
  }
  return check;
}

const char* VerdictCode(AnswerCheck::Verdict verdict) {
  return verdict == AnswerCheck::Right   ? "right"
         : verdict == AnswerCheck::Wrong ? "wrong"
                                         : "unreadable";
}

}  // namespace mantika
