/*
 * Finds a landmark's wording by its code in one constant table, searched row by row, and picks the
 * language at the end. A code without a row comes back unchanged, so a gap in the table shows as
 * the bare code. The count and the code by index let a caller walk the same rows.
 */
#include "landmark_words.h"

#include <array>

namespace mantika {

namespace {

struct LandmarkRow {
  const char* code;
  Words words;
};

// The size must equal the number of rows: a spare one would hold a null code, which the search
// cannot compare.
constexpr std::array<LandmarkRow, 16> Landmarks = {{
    {"plus_zero", {"+0", "+0"}},
    {"minus_zero", {"−0", "−0"}},
    {"smallest_denormal", {"smallest denormal", "наименьшее денормализованное"}},
    {"largest_denormal", {"largest denormal", "наибольшее денормализованное"}},
    {"smallest_normal", {"smallest normal", "наименьшее нормализованное"}},
    {"one", {"1", "1"}},
    {"after_one", {"after 1", "следующее за 1"}},
    {"largest", {"largest", "наибольшее"}},
    {"plus_infinity", {"+∞", "+∞"}},
    {"minus_infinity", {"−∞", "−∞"}},
    {"quiet_nan", {"quiet NaN", "тихое не-число"}},
    {"signalling_nan", {"signalling NaN", "сигнальное не-число"}},
    {"pseudo_denormal", {"pseudo-denormal", "псевдоденормализованное"}},
    {"unnormal", {"unnormal", "ненормализованное"}},
    {"pseudo_infinity", {"pseudo-infinity", "псевдобесконечность"}},
    {"pseudo_nan", {"pseudo-NaN", "псевдо-не-число"}},
}};

}  // namespace

std::string LandmarkWords(std::string_view code, Language language) {
  for (const LandmarkRow& row : Landmarks) {
    if (code == row.code) return Say(language, row.words);
  }
  return std::string(code);
}

std::size_t LandmarkWordCount() { return Landmarks.size(); }
// The index is not checked and must be below LandmarkWordCount().
const char* LandmarkWordCode(std::size_t index) { return Landmarks[index].code; }

}  // namespace mantika
