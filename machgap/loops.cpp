#include "loops.h"

namespace machgap {

long double N;
float S, ES;
double D, ED;
long double E, EE;

const long double ExtendedTwo = 2.0L;
const long double Sixteen = 16.0L;

namespace {

const float SingleTwo = 2.0f;
const double DoubleTwo = 2.0;

// Halve first, then test. Each operation is formed in extended; storing into single or
// double rounds once more, and the comparison is made on the values widened to extended.
template <typename Real>
int HalvingLoop(Real& step, Real& sum, Real two) {
  int halvings = 0;
  step = 1;
  do {
    step = static_cast<Real>(static_cast<long double>(step) / two);
    sum = static_cast<Real>(N + static_cast<long double>(step));
    ++halvings;
  } while (!(static_cast<long double>(sum) == N));
  return halvings;
}

}  // namespace

int SingleLoop() { return HalvingLoop(S, ES, SingleTwo); }
int DoubleLoop() { return HalvingLoop(D, ED, DoubleTwo); }
int ExtendedLoop() { return HalvingLoop(E, EE, ExtendedTwo); }

}  // namespace machgap
