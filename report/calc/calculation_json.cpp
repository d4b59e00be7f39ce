/*
 * Writes a finished Calculation out key by key through a JsonWriter and computes nothing itself.
 * WriteCalculationObject sends an index to Step or writes the closing summary, and both begin with
 * Head, which opens the object, and end with EndInputObject, which closes it. The order of calls
 * is the order of keys in the output, so moving a call moves a key. Optional parts are written
 * either as null or not at all, depending on the key. The code functions at the end turn
 * enumerators into the fixed strings that readers of the JSON see.
 */
#include "calculation_json.h"

#include <array>
#include <cassert>

#include "explanation.h"
#include "field_texts.h"
#include "hex_codec.h"
#include "rounding_words.h"
#include "text.h"

namespace mantika {

namespace {

// Opens the object and leaves it open: the caller adds its own keys and must finish with
// EndInputObject. Because x87Precision holds 64 by default even when the x87 is not used, the
// precision is written as null in that case.
void Head(JsonWriter& json, const Calculation& c) {
  BeginInputObject(json, c.input, c.kind);
  json.Key("x87");
  json.Bool(c.x87);
  json.Key("x87_precision");
  json.IntegerOrNull(c.x87 ? std::optional<std::int64_t>(c.x87Precision) : std::nullopt);
  json.Key("round");
  json.StringOrNull(RoundingModeCode(c.mode));
}

// The array is written even when no flag is raised, as an empty one, and the names keep this order
// whatever order the flags were raised in.
void Flags(JsonWriter& json, const ArithmeticFlags& f) {
  json.Key("flags");
  json.BeginArray();
  if (f.invalid) json.String("invalid");
  if (f.divideByZero) json.String("divide_by_zero");
  if (f.overflow) json.String("overflow");
  if (f.underflow) json.String("underflow");
  if (f.inexact) json.String("inexact");
  json.EndArray();
}

void OptionalString(JsonWriter& json, const char* key, const std::optional<std::string>& value) {
  json.Key(key);
  json.StringOrNull(value);
}

// "bytes", "value", "shortest" of a value.
void ValueKeys(JsonWriter& json, const ShownValue& v) {
  // Adds keys to the object that is already open, so a step's own value sits beside its other
  // keys, while ValueObject wraps the same keys in a nested object.
  json.Key("bytes");
  json.String(ImageToHexAscii(v.kind, v.image));
  json.Key("value");
  json.String(v.exact);
  OptionalString(json, "shortest",
                 v.shortest ? std::optional<std::string>(ToUtf8(*v.shortest)) : std::nullopt);
}

void ValueObject(JsonWriter& json, const ShownValue& v) {
  json.BeginObject();
  json.Key("type");
  json.String(TypeName(v.kind));
  ValueKeys(json, v);
  json.EndObject();
}

// Leaves its object open so that Step can add "fraction" and "root" to it; every caller must call
// EndObject afterwards. The period's start counts digits after the point: 1/6 as "0.16" has start
// 1 and length 1. Both are null when nothing repeats.
void Expansion(JsonWriter& json, const DecimalExpansion& x) {
  json.BeginObject();
  json.Key("decimal");
  json.String(x.digits);
  json.Key("ends");
  json.Bool(x.ends);
  const bool repeats = x.periodLength > 0;
  json.Key("period_start");
  json.IntegerOrNull(repeats ? std::optional<std::int64_t>(x.periodStart) : std::nullopt);
  json.Key("period_length");
  json.IntegerOrNull(repeats ? std::optional<std::int64_t>(x.periodLength) : std::nullopt);
}

// How an operation's exact result was rounded: the kept bits, guard and sticky, the decision
// and both neighbours.
void RoundingKeys(JsonWriter& json, const CalculationStep& s, const BinaryRounding& b) {
  // Precondition: both neighbours of s are set, since they are dereferenced unchecked. Guard and
  // sticky are written as the numbers 0 and 1, carry and tiny as booleans.
  json.Key("kept");
  json.String(s.keptBits);
  json.Key("kept_exponent");
  json.Integer(s.keptExponent);
  json.Key("last_place");
  json.Integer(b.lastPlace);
  json.Key("guard");
  json.Integer(b.guard ? 1 : 0);
  json.Key("sticky");
  json.Integer(b.sticky ? 1 : 0);
  json.Key("rounding");
  json.String(RoundingCode(b.rounding));
  json.Key("carry");
  json.Bool(b.carry);
  json.Key("tiny");
  json.Bool(b.tiny);
  json.Key("toward_zero");
  ValueObject(json, *s.towardZero);
  json.Key("away_from_zero");
  ValueObject(json, *s.awayFromZero);
}

void Step(JsonWriter& json, const Calculation& c, const CalculationStep& s, std::size_t index) {
  Head(json, c);
  json.Key("step");
  // Steps are numbered from 1 in the output, and the operands below are shifted the same way, so
  // an operand 1 refers to the object whose "step" is 1.
  json.Integer(static_cast<std::int64_t>(index + 1));
  json.Key("kind");
  json.String(StepKindCode(s.kind));
  json.Key("source");
  json.String(s.source);
  json.Key("column");
  json.Integer(static_cast<std::int64_t>(s.column));
  if (s.kind == CalculationStep::Operation || s.kind == CalculationStep::Store ||
      s.kind == CalculationStep::Conversion) {
    json.Key("operation");
    json.String(OperationCode(s.operation));
  }
  json.Key("operands");
  json.BeginArray();
  for (std::size_t k : s.operands) json.Integer(static_cast<std::int64_t>(k + 1));
  json.EndArray();
  ValueKeys(json, s.value);
  if (s.kind == CalculationStep::Number) {
    json.Key("reading");
    json.String(RoundingCode(s.reading));
    OptionalString(json, "reading_ulps", s.readingUlps);
  }
  // Numbers and patterns carry "loaded" in each case, null when nothing was widened for the x87;
  // other kinds of step do not have the key.
  if (s.kind == CalculationStep::Number || s.kind == CalculationStep::Pattern) {
    json.Key("loaded");
    if (s.loaded) {
      ValueObject(json, *s.loaded);
    } else {
      json.Null();
    }
  }
  if (s.result) {
    const OperationResult& r = *s.result;
    json.Key("outcome");
    json.String(OutcomeCode(r.outcome));
    json.Key("invalid_cause");
    // The code for None is an empty string, so it is replaced by null here.
    json.StringOrNull(r.cause == InvalidCause::None
                          ? std::nullopt
                          : std::optional<std::string>(InvalidCauseCode(r.cause)));
    json.Key("exact");
    // Expansion has opened the object, and the EndObject after "root" closes it. Here s.exact
    // being set must imply that r.exact is set too, because its root is read unchecked.
    if (s.exact) {
      Expansion(json, *s.exact);
      json.Key("fraction");
      json.StringOrNull(s.fraction.empty() ? std::nullopt : std::optional<std::string>(s.fraction));
      json.Key("root");
      json.Bool(r.exact->root);
      json.EndObject();
    } else {
      json.Null();
    }
    // For an outcome that involved no rounding, such as a NaN operand, the rounding keys are left
    // out altogether, not written as null.
    if (r.rounding) RoundingKeys(json, s, *r.rounding);
    OptionalString(json, "error_ulps", s.errorUlps);
  }
  Flags(json, s.flags);
  EndInputObject(json);
}

}  // namespace

// The enumerator is the index into the table, so the strings must stand in the order of the enum.
// The assertion catches a changed count, as when a kind is inserted before Conversion, but not two
// entries swapped.
const char* StepKindCode(CalculationStep::Kind kind) {
  static constexpr std::array<const char*, 6> Codes = {"number",   "pattern", "operation",
                                                       "negation", "store",   "conversion"};
  static_assert(Codes.size() == static_cast<std::size_t>(CalculationStep::Conversion) + 1);
  return Codes[static_cast<std::size_t>(kind)];
}

const char* OutcomeCode(Outcome outcome) {
  static constexpr std::array<const char*, 5> Codes = {"rounded", "nan_operand", "invalid",
                                                       "infinite", "division_by_zero"};
  static_assert(Codes.size() == static_cast<std::size_t>(Outcome::DivisionByZero) + 1);
  return Codes[static_cast<std::size_t>(outcome)];
}

// The empty string at index 0 holds the place of None and keeps the later causes aligned with
// their enumerators.
const char* InvalidCauseCode(InvalidCause cause) {
  static constexpr std::array<const char*, 8> Codes = {"",
                                                       "signalling_nan",
                                                       "unsupported_operand",
                                                       "infinity_minus_infinity",
                                                       "zero_times_infinity",
                                                       "zero_over_zero",
                                                       "infinity_over_infinity",
                                                       "root_of_negative"};
  static_assert(Codes.size() == static_cast<std::size_t>(InvalidCause::RootOfNegative) + 1);
  return Codes[static_cast<std::size_t>(cause)];
}

void WriteCalculationObject(JsonWriter& json, const Calculation& c, std::size_t index) {
  assert(index <= c.steps.size());
  // An index equal to the number of steps falls through to the summary, so a calculation of no
  // steps still has one valid index, 0.
  if (index < c.steps.size()) return Step(json, c, c.steps[index], index);
  Head(json, c);
  json.Key("summary");
  json.Bool(true);
  ValueKeys(json, c.result);
  Flags(json, c.flags);
  json.Key("exact_value");
  if (c.exactValue) {
    Expansion(json, *c.exactValue);
    json.EndObject();
  } else {
    json.Null();
  }
  json.Key("correctly_rounded");
  if (c.correctlyRounded) {
    ValueObject(json, *c.correctlyRounded);
  } else {
    json.Null();
  }
  json.Key("steps_from_correctly_rounded");
  json.IntegerOrNull(c.stepsFromCorrect);
  OptionalString(json, "relative_error", c.relativeError);
  EndInputObject(json);
}

// The bound is inclusive because the last pass writes the summary. Each object gets a fresh
// JsonWriter on the same sink, and the line is ended only after the object is closed.
void WriteCalculationJson(LineSink& out, const Calculation& c) {
  for (std::size_t i = 0; i <= c.steps.size(); ++i) {
    JsonWriter json(out);
    WriteCalculationObject(json, c, i);
    out.EndLine();
  }
}

// Has no Calculation to draw on, so it writes only the input, the type and "x87" before the
// problem, without the precision and rounding keys that Head adds.
void WriteCalculationErrorJson(JsonWriter& json, std::string_view input, RealKind kind, bool x87,
                               const Problem& problem, ProblemWording wording) {
  BeginInputObject(json, input, kind);
  json.Key("x87");
  json.Bool(x87);
  EndInputObject(json, &problem, wording);
}

}  // namespace mantika
