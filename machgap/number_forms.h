// machgap's own output forms of reals.
#pragma once

#include <string>

namespace machgap {

std::string FixedText(long double value, int width);
std::string ExponentText(long double value);

}  // namespace machgap
