// The bits each step of an explanation decides, for the page to light beside the step.
#pragma once

#include <vector>

#include "explained_steps.h"
#include "explanation.h"
#include "field_bits.h"

namespace mantika {

// The bits a step of a typed number's explanation decides: the sign bit; the exponent field;
// the significand's bits (integer bit and fraction) for the normalising; for the rounding,
// the bits the rounding changed (from the last kept bit up through the carry) or, when it
// changed none, the last kept bit, and every bit but the sign when the value overflowed; the
// whole pattern for the fields and the bytes; none for the decimal arithmetic and the
// windows' reading.
std::vector<BitRange> StepBits(StepTopic topic, const Explanation& x);
// The same for a step of the bytes' explanation: the whole pattern for the bits, the fields
// and the exact value; every bit but the sign for the class.
std::vector<BitRange> StepBits(StepTopic topic, RealKind kind);

}  // namespace mantika
