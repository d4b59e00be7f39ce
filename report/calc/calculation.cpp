/*
 * Evaluates an arithmetic expression step by step in a number type, or in x87 registers, and sets
 * the outcome beside the exact value rounded once. The text is read into a list of nodes, operands
 * before their users, and the Evaluator turns each node into one step. Two values travel side by
 * side: the rounded image, which the next step takes, and an exact ratio, which takes on a rounded
 * value only at a cast. At the end the last image is compared with the last ratio. A refusal comes
 * back as a Problem in place of the Calculation.
 */
#include "calculation.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <utility>

#include "decimal_reading.h"
#include "errors.h"
#include "hex_codec.h"
#include "landmark_values.h"
#include "ratio_text.h"
#include "real_class.h"
#include "type_names.h"
#include "typed_number.h"
#include "ulp_error.h"
#include "value_report.h"
#include "words.h"

namespace mantika {

namespace {

// An expression refused at a column, with what stands there (nothing at its end).
Problem Refusal(ProblemCode code, std::size_t column, std::string found,
                std::vector<std::pair<std::string, Problem::Value>> more = {}) {
  Problem p{code, {{"column", static_cast<std::int64_t>(column)}}};
  if (!found.empty()) p.values.push_back({"found", std::move(found)});
  for (auto& value : more) p.values.push_back(std::move(value));
  return p;
}

// The problem of each way an expression is refused.
constexpr std::array<ProblemCode, 11> ExpressionProblems = {
    ProblemCode::EmptyExpression,
    ProblemCode::ExpectedOperand,
    ProblemCode::ExpectedOperator,
    ProblemCode::UnexpectedCharacter,
    ProblemCode::UnclosedParenthesis,
    ProblemCode::UnmatchedParenthesis,
    ProblemCode::UnknownFunction,
    ProblemCode::ExpectedParenthesis,
    ProblemCode::ArgumentCount,
    ProblemCode::TooDeep,
    ProblemCode::TooLong,
};
// A refusal is looked up by its enum value, so the rows must stand in the enum's order. The
// assertion catches a missing row, but not two rows swapped.
static_assert(ExpressionProblems.size() ==
              static_cast<std::size_t>(ExpressionErrorCode::TooLong) + 1);

// Only a wrong argument count carries a further value, the number of arguments the function takes.
Problem ExpressionProblem(const ExpressionError& e) {
  std::vector<std::pair<std::string, Problem::Value>> more;
  if (e.code == ExpressionErrorCode::ArgumentCount) {
    more.push_back({"takes", std::int64_t{e.expected}});
  }
  return Refusal(ExpressionProblems[static_cast<std::size_t>(e.code)], e.column, e.found,
                 std::move(more));
}

// The text "none" stands in for a value that has no exact decimal.
ShownValue Shown(RealKind kind, const ByteImage& image, char32_t mark) {
  const Inspection in = InspectShortest(kind, image, mark);
  ShownValue v;
  v.kind = kind;
  v.image = in.image;
  v.exact = in.exact ? *in.exact : "none";
  v.shortest = in.shortest;
  return v;
}

// Takes bits from the lowest up and puts each in front: 6 gives 0, then 10, then 110. Zero never
// enters the loop, so it is written separately.
std::string Binary(U128 bits) {
  std::string text;
  for (; bits != 0; bits >>= 1) text.insert(text.begin(), bits & 1 ? '1' : '0');
  return text.empty() ? "0" : text;
}

// (rounded - exact) / 2^lastPlace, to 6 significant digits.
std::string ErrorUlps(const OperationResult& r) {
  // Both r.rounding and r.exact are read without a check. TakeResult calls this only when there is
  // an exact result and no overflow.
  const BinaryRounding& b = *r.rounding;
  const ExactResult& x = *r.exact;
  const std::optional<Magnitude> rounded = MagnitudeOf(r.kind, b.fields);
  if (b.rounding == Rounding::Exact) return "0";
  const U128 rm = rounded ? rounded->m : 0;
  const std::int64_t re = rounded ? rounded->e : 0;
  if (x.root) {
    // floor(root * 2^k), the root to `extra` bits below the last place (the floor of the root
    // of the floor of a number is the floor of its root).
    const int extra = 70;
    // Scaling the root by 2^k scales the number under it by 2^(2k). For the root of 2 with
    // lastPlace -23, k is 93, and the whole-number root is taken of 2 * 2^186.
    const std::int64_t k = extra - b.lastPlace;
    BigUint floor = x.numerator;
    bool inexact = false;
    if (x.exponent + 2 * k >= 0) {
      floor.ShiftLeft(static_cast<int>(x.exponent + 2 * k));
    } else {
      inexact = floor.ShiftRight(static_cast<int>(-(x.exponent + 2 * k)));
    }
    // SquareRoot must stand first: it replaces floor by its root, and with the operands swapped a
    // lossy shift would skip the call altogether.
    inexact = floor.SquareRoot() || inexact;
    BigUint scaled(rm);  // rounded * 2^k
    scaled.ShiftLeft(static_cast<int>(re + k));
    const int order = Compare(scaled, floor);
    if (order == 0 && !inexact) return "0";
    // When the rounded value equals the floor but bits were lost, the true root is still a little
    // higher, so an order of 0 counts as an error below.
    const bool negative = order <= 0;
    BigUint diff = negative ? floor : scaled;
    diff.Subtract(negative ? scaled : floor);
    // The root lies above its floor: above it, the difference is the whole number below
    // and a little more.
    if (!negative && inexact) diff.Subtract(BigUint(1));
    // The difference is counted in units of 2^-70 of the last place, hence the exponent -extra.
    // With a floor of 7, a root of 7.4 and a rounded value of 10, the error is 2.6: diff is 3 - 1
    // = 2, and inexact tells of the rest.
    return SixSignificantDigits(diff, BigUint(1), -extra, 0, negative, inexact);
  }
  // Without a root the exact result is a ratio times a power of two, and goes to UlpError
  // unrounded.
  ExactValue exact;
  exact.negative = x.negative;
  exact.numerator = x.numerator;
  exact.denominator = x.denominator;
  exact.pow2 = x.exponent;
  return UlpError({b.fields.sign, rm, re}, exact, b.lastPlace).ulps;
}

// What an operation's step shows of its result.
void TakeResult(CalculationStep& step, const OperationResult& r, char32_t mark) {
  // These three are set for every result. What follows describes the rounding of an exact result,
  // and is left alone when there is none.
  step.value = Shown(r.kind, r.image, mark);
  step.flags = r.flags;
  step.result = r;
  if (!r.exact) return;
  const ExactResult& x = *r.exact;
  const std::string sign = x.negative ? "-" : "";
  if (x.root) {
    step.exact = RootDecimal(x.numerator, x.exponent, ExpansionDigits);
  } else if (Compare(x.denominator, BigUint(1)) == 0) {
    step.exact = DecimalExpansion{ExactDecimal(x.numerator, x.exponent), true, 0, 0};
  } else {
    step.exact = FractionDecimal(x.numerator, x.denominator, x.exponent, ExpansionDigits);
    // The numerator and the denominator of a quotient fit 113 bits; the power of two is
    // multiplied into one of them.
    const std::int64_t e = x.exponent;
    // A positive power of two goes into the numerator, a negative one into the denominator, so
    // both stay whole. 1 and 3 with exponent -2 give 1/12; with exponent 2 they give 4/3.
    step.fraction = sign + ExactDecimal(x.numerator, e > 0 ? e : 0) + "/" +
                    ExactDecimal(x.denominator, e < 0 ? -e : 0);
  }
  // A zero is written without a minus, even where x.negative is set.
  if (step.exact->digits != "0") step.exact->digits = sign + step.exact->digits;
  const BinaryRounding& b = *r.rounding;
  // The kept bits are a whole number of units of 2^lastPlace. Kept bits 110 with lastPlace -2 are
  // 6/4 = 1.5: the text becomes 1.10 and the exponent -2 + 3 - 1 = 0.
  step.keptBits = Binary(b.kept);
  if (step.keptBits.size() > 1) step.keptBits.insert(1, ".");
  step.keptExponent = b.kept == 0 ? 0 : b.lastPlace + BitLength(b.kept) - 1;
  // Both lie on the type's grid at the last place, so each rounds to itself; their exact
  // values are what the line needs (no shortest text).
  const auto at = [&](U128 m) {
    const ByteImage image = EncodeFields(
        r.kind, RoundToKind(r.kind, x.negative, BigUint(m), b.lastPlace, false).fields);
    const Inspection in = InspectValue(r.kind, image);
    return ShownValue{r.kind, in.image, in.exact ? *in.exact : "none", std::nullopt};
  };
  if (b.overflow) {
    // Past the largest value the kept bits are no value of the type: the result lies between
    // the largest and the overflow's infinity (or NaN).
    const auto shown = [&](const RealFields& f) {
      const Inspection in = InspectValue(r.kind, EncodeFields(r.kind, f));
      return ShownValue{r.kind, in.image, in.exact ? *in.exact : "none", std::nullopt};
    };
    step.towardZero = shown(LargestFields(r.kind, x.negative));
    step.awayFromZero = shown(OverflowFields(r.kind, x.negative));
  } else {
    // The two neighbours are one last place apart in magnitude, and both take the result's sign.
    // For a negative result awayFromZero is therefore the lower of the two. Adding 1 may carry
    // into a longer number, 111 to 1000, so the sum goes through RoundToKind instead of being
    // packed directly.
    step.towardZero = at(b.kept);
    step.awayFromZero = at(b.kept + 1);
  }
  if (!b.overflow) step.errorUlps = ErrorUlps(r);
}

// Holds the state of one evaluation. Run gives calc_ away at its end, so an Evaluator serves a
// single Run. The private methods take the type from kind_, which Run sets for each node before
// calling them. input_ is only a view, so the caller's text must live until Run returns.
class Evaluator {
 public:
  // Asking for the x87 has effect only for a type it computes. precision_ is worked out from x87_,
  // so x87_ must stay declared ahead of it. It is 0 unless the x87 is in use with a precision
  // other than extended's; calc_ records the precision as it was asked for.
  Evaluator(std::string_view input, RealKind kind, bool x87, char32_t mark,
            std::optional<RoundingMode> mode, int x87Precision)
      : input_(input),
        type_(kind),
        kind_(kind),
        x87_(x87 && X87Computes(kind)),
        mark_(mark),
        round_(mode),
        precision_(x87_ && x87Precision != Precision(Extended) ? x87Precision : 0) {
    calc_.input = std::string(input);
    calc_.kind = kind;
    calc_.x87 = x87_;
    calc_.x87Precision = x87Precision;
    calc_.mode = mode;
  }

  // Needs at least one node, with operands before their users and the root last. A first pass from
  // the root down settles the types and refuses casts and types that cannot be computed, before
  // any step is made. A second pass upward makes one step for each node.
  std::variant<Calculation, Problem> Run(const Expression& e) {
    std::vector<std::size_t> stepOf(e.nodes.size());
    std::vector<std::optional<ExactRatio>> ratios(e.nodes.size());
    // Each node's type: the expression's, or inside a cast the cast's (nodes come after their
    // operands, so from the last down every node's type is known before its operands').
    std::vector<RealKind> kinds(e.nodes.size(), type_);
    for (std::size_t i = e.nodes.size(); i-- > 0;) {
      const ExpressionNode& node = e.nodes[i];
      if (node.kind == ExpressionNode::Cast && x87_) {
        return Refusal(ProblemCode::CastOnX87, node.column, node.text);
      }
      // A cast node itself has the type around it, and only its operand gets the type it names. In
      // a double expression, the operand of a cast to single is read and computed in single, and
      // the cast's own step then converts it to double.
      const RealKind inner = node.kind == ExpressionNode::Cast ? *KindNamed(node.text) : kinds[i];
      for (std::size_t arg : node.args) kinds[arg] = inner;
      // A scale (e8m0) has no zero and no sign for a result to have: no cast computes in it.
      if (!HasDenormals(inner)) return Problem{ProblemCode::ScaleOnly, {}, inner};
    }
    // A NaN result in a format that has none.
    const auto noNaN = [](const ExpressionNode& node, const CalculationStep& step, RealKind kind) {
      Problem p = Refusal(ProblemCode::NoNaN, node.column, step.source);
      p.kind = kind;
      return p;
    };
    for (std::size_t i = 0; i < e.nodes.size(); ++i) {
      const ExpressionNode& node = e.nodes[i];
      kind_ = kinds[i];
      CalculationStep step;
      step.source = std::string(input_.substr(node.begin, node.end - node.begin));
      step.column = node.column;
      for (std::size_t arg : node.args) step.operands.push_back(stepOf[arg]);
      const auto ratio = [&](std::size_t k) -> const std::optional<ExactRatio>& {
        return ratios[node.args[k]];
      };
      switch (node.kind) {
        case ExpressionNode::Number:
          ratios[i] = ReadNumber(node, step);
          // An empty ratio is no failure, since a value may have none. Only problem_ tells that
          // the reading was refused.
          if (problem_) return *problem_;
          break;
        case ExpressionNode::Hex:
          ratios[i] = ReadPattern(node, step);
          if (problem_) return *problem_;
          break;
        case ExpressionNode::Negate: {
          step.kind = CalculationStep::Negation;
          // A negation works on the image and does not go through Calculate: nothing is rounded
          // and no flag is set.
          step.value = Shown(Working(), Negated(Working(), Value(step.operands[0])), mark_);
          if (ratio(0)) ratios[i] = RatioNegated(*ratio(0));
          break;
        }
        case ExpressionNode::Cast: {
          // The operand's value in its type, rounded once to this one.
          const std::size_t from = step.operands[0];
          const Operand operand{kinds[node.args[0]], Value(from)};
          CalculationStep done = OperationStep(kind_, mantika::Operation::Convert,
                                               std::span(&operand, 1), mark_, Mode());
          if (done.result && done.result->noNaN) return noNaN(node, step, kind_);
          // OperationStep returns a fresh step marked as an operation, so the kind is changed and
          // the source, column and operands are carried over before the old step is replaced.
          done.kind = CalculationStep::Conversion;
          done.source = std::move(step.source);
          done.column = step.column;
          done.operands = std::move(step.operands);
          step = std::move(done);
          // The ratio starts afresh from the operand's rounded value, not from the ratio the
          // operand had. Rounding inside a cast thus counts as part of the expression, and Compare
          // does not report it as an error. An operand without a magnitude leaves the ratio empty.
          const RealFields f = DecodeFields(operand.kind, operand.image);
          if (const std::optional<Magnitude> m = MagnitudeOf(operand.kind, f)) {
            ratios[i] = RatioOfBinary(f.sign, m->m, m->e);
          }
          break;
        }
        default: {
          step.kind = CalculationStep::Operation;
          step.operation = OperationOf(node.kind);
          std::vector<Operand> operands;
          for (std::size_t s : step.operands) operands.push_back({Working(), Value(s)});
          // Only the arithmetic operations are given the precision control. Loads and the final
          // store pass none.
          CalculationStep done =
              OperationStep(Working(), step.operation, operands, mark_, Mode(), precision_);
          if (done.result && done.result->noNaN) return noNaN(node, step, Working());
          done.source = std::move(step.source);
          done.column = step.column;
          done.operands = std::move(step.operands);
          step = std::move(done);
          ratios[i] = Exactly(node.kind, ratios, node);
          break;
        }
      }
      calc_.steps.push_back(std::move(step));
      stepOf[i] = calc_.steps.size() - 1;
    }
    kind_ = type_;
    // The registers hold extended values, so the last one is rounded again, to the expression's
    // type. This extra step can move the result away from the value rounded once. Compare decodes
    // the result in that type and so relies on the store being the last step.
    if (x87_) {
      CalculationStep store;
      store.kind = CalculationStep::Store;
      store.operation = mantika::Operation::Convert;
      store.source = calc_.input;
      store.operands = {calc_.steps.size() - 1};
      const Operand held{Extended, Value(calc_.steps.size() - 1)};
      CalculationStep done =
          OperationStep(kind_, mantika::Operation::Convert, std::span(&held, 1), mark_, Mode());
      done.kind = CalculationStep::Store;
      done.source = std::move(store.source);
      done.operands = std::move(store.operands);
      store = std::move(done);
      calc_.steps.push_back(std::move(store));
    }
    const CalculationStep& last = calc_.steps.back();
    calc_.result = last.value;
    // Flags add up over the steps, as sticky flags do: one inexact step marks the whole
    // calculation.
    for (const CalculationStep& s : calc_.steps) {
      calc_.flags.invalid |= s.flags.invalid;
      calc_.flags.divideByZero |= s.flags.divideByZero;
      calc_.flags.overflow |= s.flags.overflow;
      calc_.flags.underflow |= s.flags.underflow;
      calc_.flags.inexact |= s.flags.inexact;
    }
    // The last ratio belongs to the root node; the x87's store has none of its own. Without a
    // ratio the comparison fields are left unset.
    if (const std::optional<ExactRatio>& exact = ratios.back()) Compare(*exact);
    return std::move(calc_);
  }

 private:
  // On the x87 each operation works in extended; kind_ is then the type that numbers are read in
  // and the result is stored to.
  RealKind Working() const { return x87_ ? Extended : kind_; }
  RoundingMode Mode() const { return round_.value_or(RoundingMode::TiesToEven); }
  // A step's value as the next operation takes it.
  const ByteImage& Value(std::size_t step) const {
    // A number or pattern on the x87 has a loaded image in extended, which must be used in place
    // of its own type's. The reference points into calc_.steps, so it has to be used before
    // another step is added.
    const CalculationStep& s = calc_.steps[step];
    return s.loaded ? s.loaded->image : s.value.image;
  }

  // A kind without a case here counts as a fused multiply-add. A new operation therefore needs its
  // own case, both here and in Exactly.
  static mantika::Operation OperationOf(ExpressionNode::Kind kind) {
    switch (kind) {
      case ExpressionNode::Add:
        return mantika::Operation::Add;
      case ExpressionNode::Subtract:
        return mantika::Operation::Subtract;
      case ExpressionNode::Multiply:
        return mantika::Operation::Multiply;
      case ExpressionNode::Divide:
        return mantika::Operation::Divide;
      case ExpressionNode::SquareRoot:
        return mantika::Operation::SquareRoot;
      default:
        break;
    }
    return mantika::Operation::FusedMultiplyAdd;
  }

  // Computes a node's value from its operands' ratios with no rounding, whatever the steps
  // rounded. One operand without a ratio leaves the node without one, and so on up to the root. A
  // root that is irrational cannot be held as a ratio either.
  static std::optional<ExactRatio> Exactly(ExpressionNode::Kind kind,
                                           const std::vector<std::optional<ExactRatio>>& ratios,
                                           const ExpressionNode& node) {
    for (std::size_t arg : node.args) {
      if (!ratios[arg]) return std::nullopt;
    }
    const auto r = [&](std::size_t k) -> const ExactRatio& { return *ratios[node.args[k]]; };
    switch (kind) {
      case ExpressionNode::Add:
        return RatioSum(r(0), r(1));
      case ExpressionNode::Subtract:
        return RatioSum(r(0), RatioNegated(r(1)));
      case ExpressionNode::Multiply:
        return RatioProduct(r(0), r(1));
      case ExpressionNode::Divide:
        return RatioQuotient(r(0), r(1));
      case ExpressionNode::SquareRoot:
        return RatioRoot(r(0));
      default:
        break;
    }
    const std::optional<ExactRatio> product = RatioProduct(r(0), r(1));
    return product ? RatioSum(*product, r(2)) : std::nullopt;
  }

  // With the x87, the value loaded into a register.
  void Load(CalculationStep& step) {
    // Runs after step.value is set, as it converts that image to extended. Only the invalid flag
    // is taken from the load; inexact, overflow and underflow remain those of the reading.
    if (!x87_) return;
    const Operand given{kind_, step.value.image};
    const OperationResult load =
        Calculate(Extended, mantika::Operation::Convert, std::span(&given, 1));
    step.loaded = Shown(Extended, load.image, mark_);
    step.flags.invalid = load.flags.invalid;
  }

  // Fills the step with the number rounded to kind_, but returns the ratio of the number as typed.
  // 0.1 stays exactly 1/10 there, so Compare also counts the error made in reading it.
  std::optional<ExactRatio> ReadNumber(const ExpressionNode& node, CalculationStep& step) {
    step.kind = CalculationStep::Number;
    const TypedInspection typed = InspectTyped(kind_, node.text, mark_, round_);
    if (!typed.inspection) {
      // Setting problem_ is what stops Run; the empty return alone would not.
      problem_ = Refusal(typed.overflow ? ProblemCode::NumberOverflow : ProblemCode::NotANumber,
                         node.column, node.text);
      problem_->quotes.push_back({"input", node.text});
      return std::nullopt;
    }
    const Inspection& in = *typed.inspection;
    step.value = {kind_, in.image, in.exact ? *in.exact : "none", in.shortest};
    if (in.typed) {
      step.reading = in.typed->rounding;
      step.readingUlps = in.typed->errorUlps;
    }
    // The reading is a conversion: rounded, it is inexact; to an infinity (or e4m3's NaN) it
    // overflowed, to a denormal or zero it underflowed.
    step.flags.inexact = step.reading != Rounding::Exact;
    if (step.flags.inexact) {
      const RealFields f = DecodeFields(kind_, in.image);
      // Both tests are needed. In e4m3 the highest exponent field also holds finite values, such
      // as 448, so the field alone does not show an overflow.
      step.flags.overflow = f.exponentField == static_cast<std::uint32_t>(AllOnesExponent(kind_)) &&
                            !MagnitudeOf(kind_, f);
      // Reached only for an inexact reading, so a denormal or zero typed exactly raises no
      // underflow.
      step.flags.underflow = f.exponentField == 0;
    }
    Load(step);
    const DecimalReading r = ReadDecimal(kind_, node.text, mark_, round_);
    if (!r.parts) return std::nullopt;
    return RatioOfTyped(TypedNumberOf(node.text, *r.parts));
  }

  // Takes the bits as given, so nothing is rounded and the ratio is that of the pattern itself.
  // Infinities and NaNs have no magnitude and return no ratio.
  std::optional<ExactRatio> ReadPattern(const ExpressionNode& node, CalculationStep& step) {
    step.kind = CalculationStep::Pattern;
    // Two digits a byte, with no padding of short patterns: a type of 4 bytes takes exactly 8
    // digits. The text comes without its 0x, which is put back for the message.
    const std::size_t takes = 2 * static_cast<std::size_t>(ByteSize(kind_));
    if (node.text.size() != takes) {
      problem_ = Refusal(ProblemCode::HexLength, node.column, "0x" + node.text,
                         {{"given_digits", static_cast<std::int64_t>(node.text.size())},
                          {"takes_digits", static_cast<std::int64_t>(takes)}});
      problem_->kind = kind_;
      return std::nullopt;
    }
    Text digits;
    FromUtf8(node.text, digits);
    const ByteImage image = HexTextToBytes(kind_, digits).image;
    // A type may use fewer bits than its bytes hold. A digit count that fits can then still set
    // bits outside the pattern.
    if (!WithinPattern(kind_, image)) {
      problem_ = Refusal(ProblemCode::BitsBeyond, node.column, "0x" + node.text,
                         {{"pattern_bits", std::int64_t{BitCount(kind_)}}});
      problem_->kind = kind_;
      return std::nullopt;
    }
    step.value = Shown(kind_, image, mark_);
    Load(step);
    const RealFields f = DecodeFields(kind_, step.value.image);
    const std::optional<Magnitude> m = MagnitudeOf(kind_, f);
    if (!m) return std::nullopt;
    return RatioOfBinary(f.sign, m->m, m->e);
  }

  // The result against the expression's exact value rounded once.
  void Compare(const ExactRatio& exact) {
    calc_.exactValue =
        FractionDecimal(exact.numerator, exact.denominator, exact.exponent, ExpansionDigits);
    if (exact.negative && calc_.exactValue->digits != "0") {
      calc_.exactValue->digits = "-" + calc_.exactValue->digits;
    }
    // The whole expression is rounded a single time here, in the same mode as the steps, which
    // shows what their separate roundings cost.
    const BinaryRounding r = RoundRatioToKind(kind_, exact.negative, exact.numerator,
                                              exact.denominator, exact.exponent, Mode());
    calc_.correctlyRounded = Shown(kind_, EncodeFields(kind_, r.fields), mark_);
    const RealFields a = DecodeFields(kind_, calc_.result.image);
    const RealFields b = r.fields;
    const std::optional<Magnitude> result = MagnitudeOf(kind_, a);
    if (result && MagnitudeOf(kind_, b)) {
      // Counts the type's values from the correct one to the result: 0 if they agree, 1 if the
      // result is the next value above, -1 if the next below. Both need a magnitude.
      calc_.stepsFromCorrect = static_cast<std::int64_t>(OrderKey(kind_, a) - OrderKey(kind_, b));
    }
    if (result && !IsZero(exact)) {
      // The error is (result - exact) / exact, so its sign tells of size, not direction: -1.1
      // against an exact -1 gives -0.1 / -1 = 0.1. A zero exact value is left out, as nothing can
      // be divided by it.
      const std::optional<ExactRatio> difference =
          RatioSum(RatioOfBinary(a.sign, result->m, result->e), RatioNegated(exact));
      const std::optional<ExactRatio> relative =
          difference ? RatioQuotient(*difference, exact) : std::nullopt;
      // A relative error beyond 2^±60000 (a result off by less than 10^-18000 of the exact
      // value of numbers typed with such exponents) is not written.
      const auto size = [](const ExactRatio& r) {
        // Estimates the power of two from bit lengths, less than one off. 3/8 gives 2 - 4 = -2,
        // where the true logarithm is about -1.4.
        return std::int64_t{r.numerator.BitLength()} - r.denominator.BitLength() + r.exponent;
      };
      if (relative && (IsZero(*relative) || std::abs(size(*relative)) < 60000)) {
        calc_.relativeError =
            IsZero(*relative)
                ? "0"
                : SixSignificantDigits(relative->numerator, relative->denominator,
                                       static_cast<int>(relative->exponent), 0, relative->negative);
      }
    }
  }

  std::string_view input_;
  const RealKind type_;  // the expression's
  RealKind kind_;        // the node's in hand: the expression's, or a cast's inside one
  bool x87_;
  char32_t mark_;
  std::optional<RoundingMode> round_;  // none: the windows' reading, to nearest
  int precision_;                      // the x87's precision control; 0: extended's own
  Calculation calc_;
  std::optional<Problem> problem_;  // a number that could not be read
};

}  // namespace

// Computes and describes one operation outside any expression. The source, column and operand
// links are left for the caller to fill in.
CalculationStep OperationStep(RealKind kind, mantika::Operation op,
                              std::span<const Operand> operands, char32_t mark, RoundingMode mode,
                              int precision) {
  CalculationStep step;
  step.kind = CalculationStep::Operation;
  step.operation = op;
  TakeResult(step, Calculate(kind, op, operands, mode, precision), mark);
  return step;
}

const char* OperationCode(mantika::Operation op) {
  // Indexed by the enum's value, so the order must match. The assertion checks the count, with
  // Convert as the last operation.
  static constexpr std::array<const char*, 7> Codes = {"add",  "subtract", "multiply", "divide",
                                                       "sqrt", "fma",      "store"};
  static_assert(Codes.size() == static_cast<std::size_t>(mantika::Operation::Convert) + 1);
  return Codes[static_cast<std::size_t>(op)];
}

std::variant<Calculation, Problem> EvaluateExpression(std::string_view input, RealKind kind,
                                                      bool x87, char32_t mark,
                                                      std::optional<RoundingMode> mode,
                                                      int x87Precision) {
  // A scale (e8m0) has no zero and no sign for a result to have.
  if (!HasDenormals(kind)) return Problem{ProblemCode::ScaleOnly, {}, kind};
  const std::variant<Expression, ExpressionError> read = ReadExpression(input, mark);
  // A text that cannot be read is refused here, before an Evaluator exists.
  if (const ExpressionError* e = std::get_if<ExpressionError>(&read)) return ExpressionProblem(*e);
  return Evaluator(input, kind, x87, mark, mode, x87Precision).Run(std::get<Expression>(read));
}

// Computes FIRST OP SECOND from separate texts. The caller must pass sqrt or one of the four
// signs, and with a sign a first operand that can be read; a bad second operand is returned as a
// Problem.
std::variant<Calculation, Problem> EvaluateOperation(std::string_view first, std::string_view op,
                                                     std::string_view second, RealKind kind,
                                                     bool x87, char32_t mark,
                                                     std::optional<RoundingMode> mode,
                                                     int x87Precision) {
  if (!HasDenormals(kind)) return Problem{ProblemCode::ScaleOnly, {}, kind};
  if (op == "sqrt") {
    // The second operand is not used for a root, and the first is read as part of the whole
    // expression.
    return EvaluateExpression("sqrt(" + std::string(first) + ")", kind, x87, mark, mode,
                              x87Precision);
  }
  constexpr std::pair<std::string_view, ExpressionNode::Kind> Operations[] = {
      {"+", ExpressionNode::Add},
      {"-", ExpressionNode::Subtract},
      {"*", ExpressionNode::Multiply},
      {"/", ExpressionNode::Divide}};
  const auto* operation = std::find_if(std::begin(Operations), std::end(Operations),
                                       [op](const auto& row) { return row.first == op; });
  assert(operation != std::end(Operations));
  const std::variant<Expression, ExpressionError> readFirst = ReadExpression(first, mark);
  assert(std::holds_alternative<Expression>(readFirst));
  const std::variant<Expression, ExpressionError> readSecond = ReadExpression(second, mark);
  if (const ExpressionError* e = std::get_if<ExpressionError>(&readSecond)) {
    return ExpressionProblem(*e);
  }
  // The expression as it is shown, "FIRST OP (SECOND)": the second operand's nodes moved
  // behind the first's, their bytes into the whole text, their columns left their own.
  const std::string prefix = std::string(first) + " " + std::string(op) + " (";
  const std::string text = prefix + std::string(second) + ")";
  Expression whole = std::get<Expression>(readFirst);
  // The tree is joined by hand, not read from the joined text, so the first operand is computed
  // whole before the operator. For 1+2 and 3 with *, the first has nodes 0 to 2 and firstRoot is
  // 2; the second's node 0 becomes 3, and its text moves 7 bytes along, past "1+2 * (".
  const std::size_t firstRoot = whole.nodes.size() - 1;
  for (ExpressionNode node : std::get<Expression>(readSecond).nodes) {
    for (std::size_t& arg : node.args) arg += firstRoot + 1;
    node.begin += prefix.size();
    node.end += prefix.size();
    whole.nodes.push_back(std::move(node));
  }
  ExpressionNode root;
  root.kind = operation->second;
  // Each operand's root is the last of its nodes. The new root must in turn be added last, since
  // Run takes the final node as the result.
  root.args = {firstRoot, whole.nodes.size() - 1};
  root.end = text.size();
  // The operator's column: after the first operand's characters (UTF-8 lead bytes) and a blank.
  root.column = 2 + static_cast<std::size_t>(std::count_if(
                        first.begin(), first.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  whole.nodes.push_back(std::move(root));
  return Evaluator(text, kind, x87, mark, mode, x87Precision).Run(whole);
}

}  // namespace mantika
