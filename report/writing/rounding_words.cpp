/*
 * Gives a rounding's code and its words from one table indexed by the enum's own value, so no
 * search is needed and both answers come from the same row.
 */
#include "rounding_words.h"

#include <array>

namespace mantika {

namespace {

struct RoundingRow {
  const char* code;
  Words words;
};

// In Rounding's order.
constexpr std::array<RoundingRow, static_cast<std::size_t>(Rounding::TieUp) + 1> Roundings = {{
    {"exact", {"nothing is cut off: exact", "ничего не отброшено: точно"}},
    {"down", {"rounded down (the rest is cut off)", "округление вниз (остаток отброшен)"}},
    {"up", {"rounded up", "округление вверх"}},
    {"tie_down",
     {"exactly halfway: to the even neighbour, down", "ровно посередине: к чётному соседу, вниз"}},
    {"tie_up",
     {"exactly halfway: to the even neighbour, up", "ровно посередине: к чётному соседу, вверх"}},
}};

}  // namespace

// The table ends at TieUp: a Rounding added after it, or a changed order, needs the same change in
// the rows.
const char* RoundingCode(Rounding rounding) {
  return Roundings[static_cast<std::size_t>(rounding)].code;
}

std::string RoundingWords(Rounding rounding, Language language) {
  return Say(language, Roundings[static_cast<std::size_t>(rounding)].words);
}

}  // namespace mantika
