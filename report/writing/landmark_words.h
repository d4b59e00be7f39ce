// The names of the landmark values a format's row gives (its zeros, the ends of its ranges,
// its infinities and NaNs), one row each, in both languages.
#pragma once

#include <string>
#include <string_view>

#include "words.h"

namespace mantika {

// "smallest denormal", "наименьшее денормализованное", ... for a landmark's code; the code
// itself for one this table does not name.
std::string LandmarkWords(std::string_view code, Language language);

// The codes, in the order the table names them.
std::size_t LandmarkWordCount();
const char* LandmarkWordCode(std::size_t index);

}  // namespace mantika
