// machgap's own output forms of reals.
#pragma once

#include <string>

#include "extended_real.h"

namespace machgap {

// |value| < 2^63.
std::string FixedText(mantika::ExtendedReal value, int width);
std::string ExponentText(mantika::ExtendedReal value);

}  // namespace machgap
