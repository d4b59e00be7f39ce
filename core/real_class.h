// The class of a value's bit pattern as the x87 sees it (its code and words are the report's).
// Every other classification (the analysis panel's five indicators, say) is derived from this one.
#pragma once

#include <optional>
#include <vector>

#include "real_fields.h"
#include "real_format.h"

namespace mantika {

enum class RealClass {
  Zero,
  Denormal,
  Normal,
  Infinity,
  QuietNaN,
  SignallingNaN,
  PseudoDenormal,  // extended: exponent field 0, integer bit 1
  Unnormal,        // extended: exponent field neither 0 nor all ones, integer bit 0
  PseudoInfinity,  // extended: exponent all ones, integer bit 0, fraction 0
  PseudoNaN,       // extended: exponent all ones, integer bit 0, fraction not 0
};

RealClass ClassOf(RealKind kind, const RealFields& fields);

// The classes a format's patterns fall in, in RealClass's order: zero to the signalling NaN;
// the pseudo classes too where the integer bit is stored; for a format whose top binade holds
// numbers no infinity and at most one NaN, the quiet one; no denormal without a fraction.
std::vector<RealClass> ClassesOf(RealKind kind);

// A value the x87 reads as a number (zero, denormal, normal, pseudo-denormal) as m * 2^e;
// nothing for the other classes.
struct Magnitude {
  U128 m = 0;
  int e = 0;
};
std::optional<Magnitude> MagnitudeOf(RealKind kind, const RealFields& fields);

// How many patterns of a format with a hidden bit are NaNs, counted from its row: under
// ieee the all-ones exponent with a fraction not 0, of either sign; fn's all-ones pattern of
// either sign; fnuz's one; none in a finite format; e8m0's one.
U128 NanPatternCount(RealKind kind);

// The highest fraction bit: set in a quiet NaN, clear in a signalling one; only formats with
// infinities have both NaNs, and a fraction.
constexpr U128 QuietBit(RealKind kind) { return U128{1} << (FractionBits(kind) - 1); }

}  // namespace mantika
