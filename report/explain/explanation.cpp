#include "explanation.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "big_uint.h"
#include "binary_rounding.h"
#include "decimal_reading.h"
#include "decimal_text.h"
#include "exact_decimal.h"
#include "field_texts.h"
#include "landmark_values.h"
#include "real_bits.h"
#include "real_class.h"
#include "rounding.h"
#include "shortest_text.h"
#include "typed_number.h"

namespace mantika {

namespace {

// Places after the point that are converted by hand; a longer fraction is refused.
constexpr std::int64_t MaxFractionPlaces = 40000;
// The digits of a sum shown in the windows' first step.
constexpr std::size_t ShownSum = 40;

std::string Binary(const BigUint& n) {
  if (n.IsZero()) return "0";
  std::string bits;
  for (int i = n.BitLength() - 1; i >= 0; --i) bits += n.Bit(i) ? '1' : '0';
  return bits;
}

// A decimal whole number halved: the quotient's digits and the remainder.
HalvingStep Halve(const std::string& digits) {
  HalvingStep step;
  int carry = 0;
  for (const char c : digits) {
    const int d = carry * 10 + (c - '0');
    if (!step.quotient.empty() || d / 2 != 0) step.quotient += static_cast<char>('0' + d / 2);
    carry = d % 2;
  }
  if (step.quotient.empty()) step.quotient = "0";
  step.remainder = carry;
  return step;
}

// A fraction of fixed places doubled in place; gives the whole part it reached (0 or 1).
int DoublePlaces(std::string& places) {
  int carry = 0;
  for (std::size_t i = places.size(); i-- > 0;) {
    int d = (places[i] - '0') * 2 + carry;
    carry = d >= 10 ? 1 : 0;
    d -= 10 * carry;
    places[i] = static_cast<char>('0' + d);
  }
  return carry;
}

// whole.places as plain decimal without trailing zeros.
std::string PlainText(int whole, const std::string& places) {
  const std::size_t last = places.find_last_not_of('0');
  std::string text(1, static_cast<char>('0' + whole));
  if (last != std::string::npos) {
    text.reserve(last + 3);
    text += '.';
    text.append(places, 0, last + 1);
  }
  return text;
}

// How often 2 (or 5) divides a decimal whole number, at most `limit` times.
std::int64_t Valuation(std::string digits, int prime, std::int64_t limit) {
  std::int64_t count = 0;
  while (count < limit && digits.find_first_not_of('0') != std::string::npos) {
    const char last = digits.back();
    if (prime == 2 ? (last - '0') % 2 != 0 : last != '0' && last != '5') break;
    if (prime == 2) {
      digits = Halve(digits).quotient;
    } else {  // n / 5 = 2n / 10
      digits.insert(0, "0");
      DoublePlaces(digits);
      digits.pop_back();
    }
    ++count;
  }
  return count;
}

// 4 * 5^(b-1) in decimal, b >= 1: the digits of 4 * 2^-(b-1) = 4 * 5^(b-1) / 10^(b-1)
// without the point, with the zeros its b - 1 places leave at the end.
std::string PeriodLength(std::int64_t b) {
  std::string digits = ExactDecimal(4, -static_cast<int>(b - 1));
  std::size_t places = 0;
  if (const std::size_t point = digits.find('.'); point != std::string::npos) {
    places = digits.size() - point - 1;
    digits.erase(point, 1);
  }
  digits.append(static_cast<std::size_t>(b - 1) - places, '0');
  return digits.substr(digits.find_first_not_of('0'));
}

// The digits the reading sums, from the first that is not 0, at most ShownSum of them.
std::string Summed(const TypedNumber& t) {
  if (t.written == 0) return "0";
  const auto shown = static_cast<std::size_t>(std::min<std::int64_t>(t.written, ShownSum));
  std::string digits = t.digits.substr(0, shown);
  digits.append(shown - digits.size(), '0');
  return digits + (t.written > static_cast<std::int64_t>(ShownSum) ? "…" : "");
}

// The typed number split at the point: 0.digits * 10^k = whole.places.
struct DecimalParts {
  std::string whole, places;
  int m = 0;  // places after the point
  BigUint integer, fraction;
  bool more = false;  // digits past the kept ones
};

DecimalParts SplitAtThePoint(const TypedNumber& t) {
  DecimalParts d;
  const std::int64_t length = static_cast<std::int64_t>(t.digits.size());
  // Zero's k, which may be as large as the exponent typed, does not matter.
  const std::int64_t k = t.digits.empty() ? 0 : t.k;
  d.whole = k <= 0 ? "0"
                   : t.digits.substr(0, static_cast<std::size_t>(std::min(k, length))) +
                         std::string(
                             static_cast<std::size_t>(std::max<std::int64_t>(k - length, 0)), '0');
  d.places = k >= length
                 ? ""
                 : std::string(static_cast<std::size_t>(std::max<std::int64_t>(-k, 0)), '0') +
                       t.digits.substr(static_cast<std::size_t>(std::max<std::int64_t>(k, 0)));
  d.m = static_cast<int>(d.places.size());
  d.integer = BigUint::FromDecimalDigits(d.whole);
  d.fraction = BigUint::FromDecimalDigits(d.places.empty() ? "0" : d.places);
  d.more = t.more;
  return d;
}

// The integer part in binary, by halving.
void HalveTheIntegerPart(Explanation& x, const DecimalParts& d, StepNumbers numbers) {
  x.integerBits = Binary(d.integer);
  const std::size_t limit = numbers == StepNumbers::All ? MaxIntegerSteps : ShownHalvings;
  for (std::string q = d.whole; q != "0";) {
    if (x.integerSteps.size() == limit) {
      x.integerStepsCut = true;
      break;
    }
    x.integerSteps.push_back(Halve(q));
    q = x.integerSteps.back().quotient;
  }
}

// The leading bit of a number that is not zero: e with 2^e <= value < 2^(e+1).
std::int64_t LeadingBit(const DecimalParts& d) {
  if (!d.integer.IsZero()) return d.integer.BitLength() - 1;
  // The first 1 after the point, at place p: fraction * 2^p >= 10^m.
  BigUint power(1);
  power.MulPow10(d.m);
  int p = std::max(1, power.BitLength() - d.fraction.BitLength());
  auto reaches = [&](int q) {
    BigUint f = d.fraction;
    f.ShiftLeft(q);
    return Compare(f, power) >= 0;
  };
  while (!reaches(p)) ++p;
  while (p > 1 && reaches(p - 1)) --p;
  return -p;
}

// The significand cut after the guard bit: what is kept, the guard and the sticky bit.
struct GuardCut {
  U128 kept = 0;
  std::int64_t lsb = 0;  // the exponent of the last bit kept
  bool sticky = false;
  BigUint fractionPlaces;    // below the integer part: the fraction's first 1 - lsb bits
  BigUint belowGuard;        // the value to one bit below the guard bit (2^(lsb - 2) its unit)
  bool belowSticky = false;  // any bit below that
  int fractionShown = 0;     // how many of them
};

GuardCut CutAtTheGuardBit(Explanation& x, const DecimalParts& d, std::int64_t e) {
  const RealKind kind = x.kind;
  const int precision = Precision(kind);
  const int minNormal = 1 - Bias(kind);
  GuardCut cut;
  cut.lsb = std::max<std::int64_t>(e - (precision - 1), minNormal - FractionBits(kind));
  // The value in units of the place below the guard bit, q = floor(value / 2^(lsb - 2)):
  // the rounding tells tininess from that bit too. Then in units of the guard bit's place.
  BigUint q = BigUint::FromDecimalDigits(d.whole + d.places);
  cut.belowSticky = d.more;
  if (cut.lsb - 2 >= 0) {
    cut.belowSticky = q.DivPow10(d.m) || cut.belowSticky;
    cut.belowSticky = q.ShiftRight(static_cast<int>(cut.lsb - 2)) || cut.belowSticky;
  } else {
    q.ShiftLeft(static_cast<int>(2 - cut.lsb));
    cut.belowSticky = q.DivPow10(d.m) || cut.belowSticky;
  }
  cut.belowGuard = q;
  cut.sticky = q.ShiftRight(1) || cut.belowSticky;
  cut.fractionPlaces = q;
  cut.fractionShown = cut.lsb - 1 < 0 ? static_cast<int>(1 - cut.lsb) : 0;
  x.guard = q.Bit(0) ? 1 : 0;
  x.sticky = cut.sticky ? 1 : 0;
  const std::string bits = Binary(q);  // from the leading 1 to the guard bit, when it is there
  x.significand =
      e >= cut.lsb - 1 ? bits.substr(0, 1) + (bits.size() > 1 ? "." + bits.substr(1) : "") : "1";
  q.ShiftRight(1);
  cut.kept = q.Bits128From(0);
  x.kept = Binary(q);
  x.biasedExponent = e >= minNormal ? e + Bias(kind) : 0;
  x.denormalShift = e >= minNormal ? 0 : minNormal - e;
  return cut;
}

// Rounded in the mode (to nearest, ties to even, unless told) through the one rounding every
// reading takes; the carry
// told is one out of the stored fraction: a full significand one bit longer, or a denormal's
// grown into the smallest normal (a denormal's …01 rounded to …10 is none).
void RoundAndAssemble(Explanation& x, const GuardCut& cut) {
  const BinaryRounding r =
      RoundToFormat(FormatOf(x.kind), x.mode.value_or(RoundingMode::TiesToEven), x.sign,
                    cut.belowGuard, cut.lsb - 2, cut.belowSticky);
  x.rounding = r.rounding;
  x.truncated = r.truncated;
  x.carry = r.carry && (r.overflow || r.fields.exponentField != 0);
  x.overflow = r.overflow;
  x.fields = r.fields;
  x.image = EncodeFields(x.kind, x.fields);
}

// The fraction by doubling: its bits to the guard bit's place, where it ends, or where it
// starts to repeat, whichever comes first.
void DoubleTheFraction(Explanation& x, const DecimalParts& d, const GuardCut& cut,
                       StepNumbers numbers) {
  if (d.fraction.IsZero()) return;
  std::int64_t needed = std::max<std::int64_t>(0, 1 - cut.lsb);
  if (!d.more) {
    // fraction = F / (2^a 5^b) in lowest terms: a places before the period; none without 5s.
    const std::int64_t a = d.m - Valuation(d.places, 2, d.m), b = d.m - Valuation(d.places, 5, d.m);
    if (b == 0) {
      needed = std::min(needed, a);
    } else if (b - 1 <= 16500) {
      // 2 generates the units modulo 5^b: the period is 4 * 5^(b-1) places long.
      const std::string length = PeriodLength(b);
      x.fractionPeriod = FractionPeriod{a, length, b - 1};
      if (length.size() <= 18) needed = std::min<std::int64_t>(needed, a + std::stoll(length));
    }
  }
  if (needed > 0) {
    // The first `needed` of the fraction bits the cut held.
    x.fractionBits.reserve(static_cast<std::size_t>(needed));
    for (std::int64_t i = 0; i < needed; ++i) {
      x.fractionBits +=
          cut.fractionPlaces.Bit(cut.fractionShown - 1 - static_cast<int>(i)) ? '1' : '0';
    }
  }
  std::string current = d.places;
  const auto shown = static_cast<std::size_t>(std::min<std::int64_t>(needed, MaxFractionSteps));
  x.fractionStepsCut = needed > static_cast<std::int64_t>(MaxFractionSteps);
  const std::size_t from = FirstShownDoubling(x.fractionBits);
  for (std::size_t i = 0; i < shown; ++i) {
    const bool numbered =
        numbers == StepNumbers::All || i + 1 == shown || (i >= from && i < from + ShownDoublings);
    DoublingStep step;
    if (numbered) step.fraction = PlainText(0, current);
    step.bit = DoublePlaces(current);
    if (numbered) step.doubled = PlainText(step.bit, current);
    x.fractionSteps.push_back(std::move(step));
  }
}

// How many values the windows' bytes lie from the hand's, once both are known.
void SetStepsAway(Explanation& x) {
  if (!x.windowImage) return;
  x.stepsAway = static_cast<std::int64_t>(OrderKey(x.kind, DecodeFields(x.kind, *x.windowImage)) -
                                          OrderKey(x.kind, x.fields));
}

// A number past the largest value of every type, or below half the smallest denormal:
// infinity (or NaN) or zero, or where the mode rounds so the largest finite value or the
// smallest denormal, without converting its digits.
Explanation ExplainBeyond(Explanation x) {
  x.integerBits = "";
  x.significand = "";
  const RoundingMode mode = x.mode.value_or(RoundingMode::TiesToEven);
  if (x.beyond == BeyondRange::Above) {
    x.overflow = true;
    const bool infinite = OverflowsToInfinity(mode, x.sign);
    x.rounding = infinite ? Rounding::Up : Rounding::Down;
    x.fields = infinite ? OverflowFields(x.kind, x.sign) : LargestFields(x.kind, x.sign);
  } else {
    x.kept = "0";
    x.sticky = 1;
    const bool up = RoundsUp({0, false, true}, mode, x.sign);
    x.rounding = up ? Rounding::Up : Rounding::Down;
    if (up && FractionBits(x.kind) > 0) {
      x.fields.fraction = 1;  // the smallest denormal
    } else if (up) {
      x.fields.exponentField = 1;  // with no fraction, the smallest normal
    } else {
      x.fields.sign = x.sign && HasNegativeZero(x.kind);
    }
  }
  x.image = EncodeFields(x.kind, x.fields);
  SetStepsAway(x);
  return x;
}

}  // namespace

std::string ValueFormula(RealKind kind, const RealFields& f) {
  const std::string sign =
      HasSignBit(kind) ? std::string("(-1)^") + (f.sign ? "1" : "0") + " × " : "";
  const std::string fraction = BinaryText(f.fraction, FractionBits(kind));
  // The significand's digits after its point, where it has any.
  const auto significand = [&](const char* lead) {
    return fraction.empty() ? std::string(lead) : std::string(lead) + "." + fraction;
  };
  // "e - bias", and "e + n" for a negative bias given by hand.
  const auto power = [&](int field) {
    const int bias = Bias(kind);
    return " × 2^(" + std::to_string(field) + (bias < 0 ? " + " : " - ") +
           std::to_string(bias < 0 ? -bias : bias) + ")";
  };
  switch (ClassOf(kind, f)) {
    case RealClass::Zero:
      return sign + "0";
    case RealClass::Denormal:
      return sign + significand("0") + power(1);
    case RealClass::PseudoDenormal:
      return sign + significand("1") + power(1);
    case RealClass::Normal:
      return sign + significand("1") + power(static_cast<int>(f.exponentField));
    case RealClass::Infinity:
      return sign + "∞";
    case RealClass::QuietNaN:
    case RealClass::SignallingNaN:
      return "NaN";
    case RealClass::Unnormal:
    case RealClass::PseudoInfinity:
    case RealClass::PseudoNaN:
      break;
  }
  return "none";
}

std::string ReadingOperationCode(const ReadingRow& row) {
  switch (row.operation) {
    case ReadingStep::Sum:
      return "sum " + row.summed;
    case ReadingStep::Multiply:
      return "multiply 10^" + std::to_string(row.power);
    case ReadingStep::Divide:
      return "divide 10^" + std::to_string(row.power);
    case ReadingStep::BelowRange:
      return "zero";
    case ReadingStep::Negate:
      break;
  }
  return "negate";
}

std::size_t FirstShownDoubling(const std::string& fractionBits) {
  const std::size_t first = std::min(fractionBits.find('1'), fractionBits.size());
  return first > 4 ? first - 1 : 0;
}

std::optional<Explanation> ExplainTyped(RealKind kind, std::string_view text, char32_t mark,
                                        StepNumbers numbers, std::optional<RoundingMode> mode) {
  assert(HasDenormals(kind) && "a scale (e8m0) is not converted by hand");
  const DecimalReading r = ReadDecimal(kind, text, mark, mode);
  if (r.outcome == DecimalReading::NotANumber) return std::nullopt;
  // The windows' reading step by step, beside the hand's, for their types.
  std::optional<std::vector<ReadingStep>> steps;
  if (IsX87(kind) && !mode) steps = DecimalReadingSteps(text, mark);
  assert(steps.has_value() == (IsX87(kind) && !mode));
  const TypedNumber t = TypedNumberOf(text, *r.parts);
  const std::int64_t length = static_cast<std::int64_t>(t.digits.size());
  BeyondRange beyond = BeyondRange::No;
  if (!t.digits.empty() && t.k > FarAbovePower) {
    beyond = BeyondRange::Above;
  } else if (!t.digits.empty() && length - t.k > MaxFractionPlaces) {
    if (t.k >= -FarBelowPower) return std::nullopt;
    beyond = BeyondRange::Below;
  }

  Explanation x;
  x.kind = kind;
  x.mode = mode;
  x.sign = t.negative;
  x.beyond = beyond;
  if (steps) {
    x.windowSteps.emplace();
    for (const ReadingStep& s : *steps) {
      x.windowSteps->push_back({s.operation, s.power,
                                s.operation == ReadingStep::Sum ? Summed(t) : std::string(),
                                ExtendedImage(s.result)});
    }
    if (r.outcome == DecimalReading::Stored) x.windowImage = r.image;
  }
  x.fields.sign = t.negative;
  if (beyond != BeyondRange::No) return ExplainBeyond(std::move(x));
  // A zero keeps its sign where the format has -0 (fnuz's pattern of -0 is its NaN).
  if (t.digits.empty()) x.fields.sign = t.negative && HasNegativeZero(kind);

  const DecimalParts d = SplitAtThePoint(t);
  HalveTheIntegerPart(x, d, numbers);
  if (t.digits.empty()) {
    x.significand = "0";
    x.kept = "0";
    x.image = EncodeFields(kind, x.fields);
    SetStepsAway(x);
    return x;
  }
  const std::int64_t e = LeadingBit(d);
  x.exponent = e;
  const GuardCut cut = CutAtTheGuardBit(x, d, e);
  RoundAndAssemble(x, cut);
  SetStepsAway(x);
  DoubleTheFraction(x, d, cut, numbers);
  return x;
}

}  // namespace mantika
