// How a rounding moved the kept bits, one row each: its code as the JSON writes it and its
// words in both languages.
#pragma once

#include <string>

#include "rounding.h"
#include "words.h"

namespace mantika {

// "exact", "down", "up", "tie_down", "tie_up".
const char* RoundingCode(Rounding rounding);

// "rounded up", "exactly halfway: to the even neighbour, down", ...
std::string RoundingWords(Rounding rounding, Language language);

}  // namespace mantika
