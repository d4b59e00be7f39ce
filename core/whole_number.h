// A whole number written in base 2, 10 or 16, as a field editor takes it.
#pragma once

#include <optional>
#include <string_view>

namespace mantika {

// The number the digits write in the base, when it fits in `maxBits` bits (at most 124);
// none for any other text (no sign, no blank, 40 digits at most).
std::optional<unsigned __int128> ReadWholeNumber(std::string_view digits, int base, int maxBits);

}  // namespace mantika
