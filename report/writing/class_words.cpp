#include "class_words.h"

#include <array>

#include "text.h"
#include "words.h"

namespace mantika {

namespace {

struct ClassRow {
  const char* code;
  Words words;
  // Other names students give it, "|" between them.
  const char* others;
};

// In RealClass's order. e4m3's one NaN is "NaN" where the classes are offered to choose from.
constexpr std::array<ClassRow, 10> Classes = {{
    {"zero", {"zero", "ноль"}, "нуль"},
    {"denormal",
     {"denormal", "денормализованное"},
     "subnormal|denormalized|денормализованное число|денормал"},
    {"normal", {"normal", "нормализованное"}, "normalized|нормализованное число"},
    {"infinity", {"infinity", "бесконечность"}, "inf"},
    {"quiet_nan", {"quiet NaN", "тихий NaN"}, "qnan"},
    {"signalling_nan", {"signalling NaN", "сигнальный NaN"}, "signaling nan|snan"},
    {"pseudo_denormal", {"pseudo-denormal", "псевдоденормализованное"}, ""},
    {"unnormal", {"unnormal", "ненормализованное"}, ""},
    {"pseudo_infinity", {"pseudo-infinity", "псевдобесконечность"}, ""},
    {"pseudo_nan", {"pseudo-NaN", "псевдо-NaN"}, ""},
}};
static_assert(Classes.size() == static_cast<std::size_t>(RealClass::PseudoNaN) + 1);

// Lower case (ASCII and Cyrillic), blanks, "-" and "_" left out; "ё" as "е".
std::string Folded(std::string_view text) {
  Text wide;
  if (!FromUtf8(text, wide)) return "";
  Text folded;
  for (char32_t c : wide) {
    if (c == U' ' || c == U'-' || c == U'_' || c == U'\t') continue;
    if (c >= U'A' && c <= U'Z') c += 32;
    if (c >= U'А' && c <= U'Я') c += 32;
    if (c == U'ё' || c == U'Ё') c = U'е';
    folded += c;
  }
  return ToUtf8(folded);
}

bool Names(const ClassRow& row, const std::string& folded) {
  if (folded == Folded(row.code) || folded == Folded(row.words.english) ||
      folded == Folded(row.words.russian)) {
    return true;
  }
  std::string_view others = row.others;
  while (!others.empty()) {
    const std::size_t bar = others.find('|');
    if (folded == Folded(others.substr(0, bar))) return true;
    others = bar == std::string_view::npos ? std::string_view() : others.substr(bar + 1);
  }
  return false;
}

}  // namespace

const char* ClassCode(RealClass c) { return Classes[static_cast<std::size_t>(c)].code; }

std::string ClassWords(RealClass c, Language language) {
  return Say(language, Classes[static_cast<std::size_t>(c)].words);
}

std::optional<RealClass> ClassNamed(std::string_view word, bool& bare) {
  const std::string folded = Folded(word);
  bare = folded == "nan";
  if (bare) return RealClass::QuietNaN;
  for (std::size_t c = 0; c < Classes.size(); ++c) {
    if (!folded.empty() && Names(Classes[c], folded)) return static_cast<RealClass>(c);
  }
  return std::nullopt;
}

std::string ExactWords(const std::string& exact, Language language) {
  const bool russian = language == Language::Russian;
  if (exact == "inf") return russian ? "+бесконечность" : "+infinity";
  if (exact == "-inf") return russian ? "−бесконечность" : "−infinity";
  if (exact == "nan") return russian ? "нет: NaN — не число" : "none: a NaN is not a number";
  return exact;
}

std::string ClassChoices(RealKind kind, Language language) {
  if (TopExponentOf(kind) == TopExponent::NanOnly) {
    return Say(language, {"zero, denormal, normal or NaN",
                          "ноль, денормализованное, нормализованное или NaN"});
  }
  std::string text;
  for (const RealClass c : ClassesOf(kind)) {
    text += (text.empty() ? "" : ", ") + ClassWords(c, language);
  }
  return text;
}

}  // namespace mantika
