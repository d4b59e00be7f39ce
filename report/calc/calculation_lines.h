// A calculation as numbered steps in English or Russian: each number as stored, each
// operation with its exact result, rounding, error and flags, and the result against the
// exact value of the expression.
#pragma once

#include "calculation.h"
#include "explained_steps.h"
#include "explanation_lines.h"

namespace mantika {

// Decimals are written with the mark, cut to `digits` significant digits (0: every digit
// there is).
ExplainedSteps CalculationSteps(const Calculation& c, Language language, char32_t mark, int digits);

}  // namespace mantika
