// The program-level variables and the three halving loops of one block.
#pragma once

#include "extended_real.h"

namespace machgap {

extern mantika::ExtendedReal N;
extern float S, ES;
extern double D, ED;
extern mantika::ExtendedReal E, EE;

// Each sets its step to 1, then halves it until the sum with N, rounded to the step's own
// type, falls back to N. Gives the number of halvings; the step is left in S, D or E.
int SingleLoop();
int DoubleLoop();
int ExtendedLoop();

extern const mantika::ExtendedReal ExtendedTwo;
extern const mantika::ExtendedReal Sixteen;

}  // namespace machgap
