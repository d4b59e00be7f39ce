// Extended values in tests: written as the hardware's long double on an x87 machine, and
// turned into the type the programs compute with (the same bits), and back.
#pragma once

#include <cstring>

#include "extended_real.h"

namespace mantika::test {

inline ExtendedReal X(long double value) {
  ExtendedReal x{};
  std::memcpy(&x, &value, 10);
  return x;
}

inline long double Hw(ExtendedReal value) {
  long double x = 0;
  std::memcpy(&x, &value, 10);
  return x;
}

}  // namespace mantika::test
