#include "loops.h"

namespace machgap {

mantika::ExtendedReal N;
float S, ES;
double D, ED;
mantika::ExtendedReal E, EE;

const mantika::ExtendedReal ExtendedTwo = mantika::ExtendedFromInt(2);
const mantika::ExtendedReal Sixteen = mantika::ExtendedFromInt(16);

namespace {

const float SingleTwo = 2.0f;
const double DoubleTwo = 2.0;

// Halve first, then test. Each operation is formed in extended; storing into single or
// double rounds once more, and the comparison is made on the values widened to extended.
template <typename Real>
int HalvingLoop(Real& step, Real& sum, Real two) {
  int halvings = 0;
  using mantika::FromExtended;
  using mantika::ToExtended;
  step = FromExtended<Real>(mantika::ExtendedFromInt(1));
  do {
    step = FromExtended<Real>(ToExtended(step) / ToExtended(two));
    sum = FromExtended<Real>(N + ToExtended(step));
    ++halvings;
  } while (!(ToExtended(sum) == N));
  return halvings;
}

}  // namespace

int SingleLoop() { return HalvingLoop(S, ES, SingleTwo); }
int DoubleLoop() { return HalvingLoop(D, ED, DoubleTwo); }
int ExtendedLoop() { return HalvingLoop(E, EE, ExtendedTwo); }

}  // namespace machgap
