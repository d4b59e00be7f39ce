// machgap's own output forms of reals.
#pragma once

#include <string>

std::string FixedText(long double value, int width);
std::string ExponentText(long double value);
