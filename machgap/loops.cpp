#include "loops.h"

long double N;
float S, ES;
double D, ED;
long double E, EE;

const long double ExtendedTwo = 2.0L;
const long double Sixteen = 16.0L;

namespace {
const float SingleTwo = 2.0f;
const double DoubleTwo = 2.0;
}  // namespace

// Halve first, then test. Each operation is formed in extended; storing into single or
// double rounds once more, and the comparison is made on the values widened to extended.
int SingleLoop() {
  int halvings = 0;
  S = 1;
  do {
    S = static_cast<float>(static_cast<long double>(S) / SingleTwo);
    ES = static_cast<float>(N + static_cast<long double>(S));
    ++halvings;
  } while (!(static_cast<long double>(ES) == N));
  return halvings;
}

int DoubleLoop() {
  int halvings = 0;
  D = 1;
  do {
    D = static_cast<double>(static_cast<long double>(D) / DoubleTwo);
    ED = static_cast<double>(N + static_cast<long double>(D));
    ++halvings;
  } while (!(static_cast<long double>(ED) == N));
  return halvings;
}

int ExtendedLoop() {
  int halvings = 0;
  E = 1;
  do {
    E = E / ExtendedTwo;
    EE = N + E;
    ++halvings;
  } while (!(EE == N));
  return halvings;
}
