// An explanation as a list of steps, each worded in one language and tied to the bits it
// decides: the command line numbers them, the page lights a step's bits beside it.
#pragma once

#include <string>
#include <vector>

#include "field_bits.h"
#include "json_writer.h"
#include "real_format.h"
#include "words.h"

namespace mantika {

// What a step is about. A typed number: Sign, then Beyond or Integer, Fraction, then Zero or
// Normalised, Exponent, Rounding; then Fields, Bytes and Window. Bytes: Bits, FieldValues,
// Class, Exact.
enum class StepTopic {
  Sign,
  Beyond,
  Integer,
  Fraction,
  Zero,
  Normalised,
  Exponent,
  Rounding,
  Fields,
  Bytes,
  Window,
  Bits,
  FieldValues,
  Class,
  Exact,
  Operand,    // a calculation's number or pattern, as stored
  Operation,  // one rounded operation
  Result,     // the calculation's result against the exact value
};
// "sign", "beyond", "integer", ... "field_values", "class", "exact", "operand", "operation",
// "result".
const char* StepTopicCode(StepTopic topic);
// "the sign", "the integer part", ... "the result": the step a check points at.
std::string StepTopicWords(StepTopic topic, Language language);

struct ExplainedStep {
  StepTopic topic = StepTopic::Sign;
  std::string text;
  std::vector<std::string> details;  // lines under the step
};

struct ExplainedSteps {
  std::string title;  // "0.1 as single"
  std::vector<ExplainedStep> steps;
};

// {"title": ..., "steps": [{"topic", "text", "details", "bits": [[high, low], ...]}],
// "formula": ...}, the bits from `bitsOf(topic)`, the formula the value's (ValueFormula).
// WriteExplainedStepsKeys writes the keys alone, into an object the caller holds open.
template <typename BitsOf>
void WriteExplainedStepsKeys(JsonWriter& json, const ExplainedSteps& steps, BitsOf bitsOf,
                             const std::string& formula) {
  json.Key("title");
  json.String(steps.title);
  json.Key("steps");
  json.BeginArray();
  for (const ExplainedStep& step : steps.steps) {
    json.BeginObject();
    json.Key("topic");
    json.String(StepTopicCode(step.topic));
    json.Key("text");
    json.String(step.text);
    json.Key("details");
    json.BeginArray();
    for (const std::string& line : step.details) json.String(line);
    json.EndArray();
    json.Key("bits");
    json.BeginArray();
    for (const BitRange& r : bitsOf(step.topic)) {
      json.BeginArray();
      json.Integer(r.high);
      json.Integer(r.low);
      json.EndArray();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.Key("formula");
  json.String(formula);
}
template <typename BitsOf>
void WriteExplainedStepsJson(JsonWriter& json, const ExplainedSteps& steps, BitsOf bitsOf,
                             const std::string& formula) {
  json.BeginObject();
  WriteExplainedStepsKeys(json, steps, bitsOf, formula);
  json.EndObject();
}

}  // namespace mantika
