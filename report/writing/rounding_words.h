// How a rounding moved the kept bits, and each of IEEE 754's rounding modes, one row each: its
// code as the JSON and the command line write it and its words in both languages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rounding.h"
#include "words.h"

namespace mantika {

// "exact", "down", "up", "tie_down", "tie_up".
const char* RoundingCode(Rounding rounding);

// "rounded up", "exactly halfway: to the even neighbour, down", ...
std::string RoundingWords(Rounding rounding, Language language);

// "even", "away", "zero", "up", "down", as --round takes them.
const char* RoundingModeCode(RoundingMode mode);
// The same for a mode that may be none, as the JSON writes it (null for none).
std::optional<std::string> RoundingModeCode(std::optional<RoundingMode> mode);
// The mode a code names; nothing for another word.
std::optional<RoundingMode> RoundingModeNamed(std::string_view code);
// "roundTiesToEven", ...: the standard's own name.
const char* RoundingModeStandardName(RoundingMode mode);
// "to nearest, ties to even", "к ближайшему, при равенстве к чётному", ...
std::string RoundingModeWords(RoundingMode mode, Language language);

// How a rounding in the mode moved the kept bits of a magnitude with this sign, and why the
// mode did so: "rounded up: toward +infinity a positive value with a bit cut off gains one
// unit". Nothing cut off is "exact" whatever the mode.
std::string RoundingWordsInMode(Rounding rounding, RoundingMode mode, bool negative,
                                Language language);

}  // namespace mantika
