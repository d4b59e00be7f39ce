// A calculation as JSON lines: one object per step (a number read, an operation with its
// exact result, rounding, error and flags), then one with the result and the comparison
// with the exact value.
#pragma once

#include <string_view>

#include "calculation.h"
#include "json_writer.h"

namespace mantika {

// Each object on a line of its own; every digit of exact values that end.
void WriteCalculationJson(LineSink& out, const Calculation& c);
// One of those objects: step `index`, or for index = c.steps.size() the summary.
void WriteCalculationObject(JsonWriter& json, const Calculation& c, std::size_t index);
// The one object of an expression that gave no value.
void WriteCalculationErrorJson(JsonWriter& json, std::string_view input, RealKind kind, bool x87,
                               const Problem& problem, ProblemWording wording = {});

// "number", "pattern", "operation", "negation", "store".
const char* StepKindCode(CalculationStep::Kind kind);
// "rounded", "nan_operand", "invalid", "infinite", "division_by_zero".
const char* OutcomeCode(Outcome outcome);
// "signalling_nan", "unsupported_operand", "infinity_minus_infinity", "zero_times_infinity",
// "zero_over_zero", "infinity_over_infinity", "root_of_negative"; "" for none.
const char* InvalidCauseCode(InvalidCause cause);

}  // namespace mantika
