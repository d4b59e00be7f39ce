/*
 * Gives codes and English or Russian words for a rounding's outcome and for the mode that led to
 * it. Two tables indexed by enumerator hold the fixed texts, and the plain lookups read them
 * directly. RoundingWordsInMode instead builds a sentence from outcome, mode and sign, and turns
 * to the outcome table only when nothing was cut off.
 */
#include "rounding_words.h"

#include <array>

namespace mantika {

namespace {

// The codes "up" and "down" here tell what happened to the kept bits. In the modes' table below
// the same two words name a direction on the number line, so the two sets of codes must not be
// mixed.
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
// Ties the table's size to the last enumerator: a mode added after it without raising the count
// stops the build.
static_assert(static_cast<int>(RoundingMode::TowardNegative) + 1 == RoundingModeCount);

}  // namespace

const char* RoundingModeCode(RoundingMode mode) {
  return Modes[static_cast<std::size_t>(mode)].code;
}

// Lets an absent mode pass through as an absent code. The inner call has a plain RoundingMode, so
// it picks the overload above and does not recurse.
std::optional<std::string> RoundingModeCode(std::optional<RoundingMode> mode) {
  if (!mode) return std::nullopt;
  return RoundingModeCode(*mode);
}

// The inverse of RoundingModeCode: the row's index is the mode's value, which holds only while the
// rows follow the enum. The match is exact and case matters; an unknown or empty code gives
// nullopt.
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

std::string RoundingWordsInMode(Rounding rounding, RoundingMode mode, bool negative,
                                Language language) {
  if (rounding == Rounding::Exact) return RoundingWords(rounding, language);
  // Up means that the kept bits grew, that is, the magnitude, whatever the sign. A negative value
  // rounded toward −infinity goes down on the number line, yet is Up here.
  const bool up = rounding == Rounding::Up || rounding == Rounding::TieUp;
  const bool tie = rounding == Rounding::TieUp || rounding == Rounding::TieDown;
  const Words nearest = up ? Words{"to nearest, more than half a unit was cut off",
                                   "к ближайшему: отброшено больше половины единицы"}
                           : Words{"to nearest, less than half a unit was cut off",
                                   "к ближайшему: отброшено меньше половины единицы"};
  // The reason for the two nearest modes when there is no tie. Ties and the directed modes replace
  // it below.
  Words why = nearest;
  switch (mode) {
    case RoundingMode::TiesToEven:
      if (tie) {
        why = {"exactly halfway, a tie goes to the even neighbour",
               "ровно посередине: к чётному соседу"};
      }
      break;
    case RoundingMode::TiesToAway:
      if (tie) why = {"exactly halfway, a tie goes away from zero", "ровно посередине: от нуля"};
      break;
    case RoundingMode::TowardZero:
      why = {"toward zero, the guard and sticky bits are dropped",
             "к нулю: защитный и «липкий» биты отбрасываются"};
      break;
    // The sign picks the reason while `up` picks the result, and the two are not checked against
    // each other, so the caller must pass an outcome that the mode can give. For a positive value
    // and Up the text is "one unit added to the kept bits (toward +infinity, a positive value with
    // any bit cut off goes up)".
    case RoundingMode::TowardPositive:
      why = negative
                ? Words{"toward +infinity, a negative value goes up by dropping what is cut off",
                        "к +бесконечности: отрицательное число растёт, теряя отброшенное"}
                : Words{"toward +infinity, a positive value with any bit cut off goes up",
                        "к +бесконечности: положительное число с отброшенным битом растёт"};
      break;
    case RoundingMode::TowardNegative:
      why = negative ? Words{"toward −infinity, a negative value with any bit cut off goes down",
                             "к −бесконечности: отрицательное число с отброшенным битом "
                             "уменьшается"}
                     : Words{
                           "toward −infinity, a positive value goes down by dropping what is "
                           "cut off",
                           "к −бесконечности: положительное число уменьшается, теряя "
                           "отброшенное"};
      break;
  }
  return Say(language, up ? Words{"one unit added to the kept bits (",
                                  "к сохранённым битам "
                                  "добавлена единица ("}
                          : Words{"the rest cut off (", "остаток отброшен ("}) +
         Say(language, why) + ")";
}

const char* RoundingCode(Rounding rounding) {
  return Roundings[static_cast<std::size_t>(rounding)].code;
}

std::string RoundingWords(Rounding rounding, Language language) {
  return Say(language, Roundings[static_cast<std::size_t>(rounding)].words);
}

}  // namespace mantika
