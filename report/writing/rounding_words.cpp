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

struct ModeRow {
  const char* code;
  const char* standardName;
  Words words;
};

// In RoundingMode's order.
constexpr std::array<ModeRow, RoundingModeCount> Modes = {{
    {"even",
     "roundTiesToEven",
     {"to nearest, ties to even", "к ближайшему, при равенстве к чётному"}},
    {"away",
     "roundTiesToAway",
     {"to nearest, ties away from zero", "к ближайшему, при равенстве от нуля"}},
    {"zero", "roundTowardZero", {"toward zero", "к нулю"}},
    {"up", "roundTowardPositive", {"up, toward +infinity", "вверх, к +бесконечности"}},
    {"down", "roundTowardNegative", {"down, toward −infinity", "вниз, к −бесконечности"}},
}};
static_assert(static_cast<int>(RoundingMode::TowardNegative) + 1 == RoundingModeCount);

}  // namespace

const char* RoundingModeCode(RoundingMode mode) {
  return Modes[static_cast<std::size_t>(mode)].code;
}

std::optional<RoundingMode> RoundingModeNamed(std::string_view code) {
  for (std::size_t i = 0; i < Modes.size(); ++i) {
    if (code == Modes[i].code) return static_cast<RoundingMode>(i);
  }
  return std::nullopt;
}

const char* RoundingModeStandardName(RoundingMode mode) {
  return Modes[static_cast<std::size_t>(mode)].standardName;
}

std::string RoundingModeWords(RoundingMode mode, Language language) {
  return Say(language, Modes[static_cast<std::size_t>(mode)].words);
}

const char* RoundingCode(Rounding rounding) {
  return Roundings[static_cast<std::size_t>(rounding)].code;
}

std::string RoundingWords(Rounding rounding, Language language) {
  return Say(language, Roundings[static_cast<std::size_t>(rounding)].words);
}

}  // namespace mantika
