#include "class_words.h"

#include <array>

#include "words.h"

namespace mantika {

namespace {

// In RealClass's order. e4m3's one NaN is "NaN" where the classes are offered to choose from.
constexpr std::array<Words, 10> Names = {{
    {"zero", "ноль"},
    {"denormal", "денормализованное"},
    {"normal", "нормализованное"},
    {"infinity", "бесконечность"},
    {"quiet NaN", "тихий NaN"},
    {"signalling NaN", "сигнальный NaN"},
    {"pseudo-denormal", "псевдоденормализованное"},
    {"unnormal", "ненормализованное"},
    {"pseudo-infinity", "псевдобесконечность"},
    {"pseudo-NaN", "псевдо-NaN"},
}};
static_assert(Names.size() == static_cast<std::size_t>(RealClass::PseudoNaN) + 1);

}  // namespace

std::string ClassWords(RealClass c, Language language) {
  return Say(language, Names[static_cast<std::size_t>(c)]);
}

std::string ExactWords(const std::string& exact, Language language) {
  const bool russian = language == Language::Russian;
  if (exact == "inf") return russian ? "+бесконечность" : "+infinity";
  if (exact == "-inf") return russian ? "−бесконечность" : "−infinity";
  if (exact == "nan") return russian ? "нет: NaN — не число" : "none: a NaN is not a number";
  return exact;
}

}  // namespace mantika
