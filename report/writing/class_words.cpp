/*
 * Keeps the wording of the value classes in one table and answers from it in both directions.
 * Going out, a RealClass is the index of its row, which gives the code, the words or the note.
 * Coming in, a typed word is folded to a bare spelling and compared with each row's names, folded
 * the same way. The remaining functions word infinities and NaNs, the choices of a task and what a
 * format's top exponent holds.
 */
#include "class_words.h"

#include <array>

#include "text.h"
#include "words.h"

namespace mantika {

namespace {

// One class's row. `code` goes into the JSON and is also accepted as a typed name; `others` is
// only matched against input and never shown.
struct ClassRow {
  const char* code;
  Words words;
  // Other names students give it, "|" between them.
  const char* others;
  // What makes a pattern one of the class, and what that means.
  Words note;
};

// In RealClass's order. e4m3's one NaN is "NaN" where the classes are offered to choose from.
constexpr std::array<ClassRow, 10> Classes = {{
    {"zero",
     {"zero", "ноль"},
     "нуль",
     {"Exponent field and significand all 0 bits; the sign still counts: +0 and −0.",
      "Поле порядка и мантисса — одни нули; знак всё равно есть: +0 и −0."}},
    {"denormal",
     {"denormal", "денормализованное"},
     "subnormal|denormalized|денормализованное число|денормал",
     {"Exponent field 0: no hidden 1, the smallest exponent; the value fades out in equal steps "
      "towards zero.",
      "Поле порядка 0: скрытой единицы нет, порядок наименьший; значения равными шагами убывают "
      "к нулю."}},
    {"normal",
     {"normal", "нормализованное"},
     "normalized|нормализованное число",
     {"A 1 before the point and the exponent field minus the bias as the power of two.",
      "Перед запятой 1, степень двойки — поле порядка минус смещение."}},
    {"infinity",
     {"infinity", "бесконечность"},
     "inf",
     {"Exponent field all ones, fraction 0: beyond every finite value.",
      "Поле порядка из одних единиц, дробная часть 0: дальше любого конечного значения."}},
    {"quiet_nan",
     {"quiet NaN", "тихий NaN"},
     "qnan",
     {"Not a number; arithmetic passes it on.", "Не число; арифметика передаёт его дальше."}},
    {"signalling_nan",
     {"signalling NaN", "сигнальный NaN"},
     "signaling nan|snan",
     {"Not a number; using it raises the invalid-operation exception.",
      "Не число; его использование вызывает исключение недопустимой операции."}},
    {"pseudo_denormal",
     {"pseudo-denormal", "псевдоденормализованное"},
     "",
     {"Exponent field 0 with the integer bit 1: the x87 accepts it, taking its exponent as "
      "1 − 16383, the same as field 1; it never makes one itself.",
      "Поле порядка 0 при целом бите 1: x87 принимает его, считая порядок равным 1 − 16383, как "
      "при поле 1; сам таких не создаёт."}},
    {"unnormal",
     {"unnormal", "ненормализованное"},
     "",
     {"Integer bit 0 with an exponent field neither 0 nor all ones: the x87 rejects it as an "
      "invalid operand.",
      "Целый бит 0 при поле порядка не 0 и не из одних единиц: x87 отвергает такой операнд как "
      "недопустимый."}},
    {"pseudo_infinity",
     {"pseudo-infinity", "псевдобесконечность"},
     "",
     {"Exponent field all ones, integer bit 0, fraction 0: the x87 rejects it as an invalid "
      "operand.",
      "Поле порядка из одних единиц, целый бит 0, дробная часть 0: x87 отвергает такой операнд "
      "как недопустимый."}},
    {"pseudo_nan",
     {"pseudo-NaN", "псевдо-NaN"},
     "",
     {"Exponent field all ones, integer bit 0, fraction not 0: the x87 rejects it as an invalid "
      "operand.",
      "Поле порядка из одних единиц, целый бит 0, дробная часть не 0: x87 отвергает такой "
      "операнд как недопустимый."}},
}};
// This checks the number of rows, not their order. The enum's value is used directly as the index,
// so a class added to or moved in RealClass needs its row at the same position, or it would get
// another class's words.
static_assert(Classes.size() == static_cast<std::size_t>(RealClass::PseudoNaN) + 1);

// Lower case (ASCII and Cyrillic), blanks, "-" and "_" left out; "ё" as "е".
std::string Folded(std::string_view text) {
  Text wide;
  // Text that is not valid UTF-8 folds to the empty string, just as blanks alone do, and
  // ClassNamed takes that as no class.
  if (!FromUtf8(text, wide)) return "";
  Text folded;
  for (char32_t c : wide) {
    if (c == U' ' || c == U'-' || c == U'_' || c == U'\t') continue;
    if (c >= U'A' && c <= U'Z') c += 32;
    // The capitals А to Я lie 32 below their small letters, as the ASCII ones do.
    if (c >= U'А' && c <= U'Я') c += 32;
    // Ё and ё stand outside that block, so the shift misses them; both become "е", and a word
    // matches with or without its dots.
    if (c == U'ё' || c == U'Ё') c = U'е';
    folded += c;
  }
  return ToUtf8(folded);
}

// The table's names are folded here too, so they can keep the form they are shown in:
// "pseudo_denormal", "pseudo-denormal" and a typed "Pseudo Denormal" all meet as "pseudodenormal".
bool Names(const ClassRow& row, const std::string& folded) {
  if (folded == Folded(row.code) || folded == Folded(row.words.english) ||
      folded == Folded(row.words.russian)) {
    return true;
  }
  std::string_view others = row.others;
  while (!others.empty()) {
    // Without a further bar `find` gives npos, `substr` takes the rest as the last name, and the
    // view is then emptied to end the loop. "signaling nan|snan" is tried as "signalingnan", then
    // "snan".
    const std::size_t bar = others.find('|');
    if (folded == Folded(others.substr(0, bar))) return true;
    others = bar == std::string_view::npos ? std::string_view() : others.substr(bar + 1);
  }
  return false;
}

}  // namespace

// The pointer is to a string literal and stays valid for the whole run.
const char* ClassCode(RealClass c) { return Classes[static_cast<std::size_t>(c)].code; }

std::string ClassWords(RealClass c, Language language) {
  return Say(language, Classes[static_cast<std::size_t>(c)].words);
}

std::string ClassNote(RealClass c, Language language) {
  return Say(language, Classes[static_cast<std::size_t>(c)].note);
}

std::string IndefiniteWords(Language language) {
  return Say(language,
             {"the x87’s own NaN, \"indefinite\"", "собственное не-число x87, «неопределённость»"});
}

std::optional<RealClass> ClassNamed(std::string_view word, bool& bare) {
  const std::string folded = Folded(word);
  // No row folds to plain "nan", so it is answered before the search. `bare` is set on every call,
  // which lets the caller tell "NaN" from an explicit "qNaN" though both return QuietNaN.
  bare = folded == "nan";
  if (bare) return RealClass::QuietNaN;
  for (std::size_t c = 0; c < Classes.size(); ++c) {
    if (!folded.empty() && Names(Classes[c], folded)) return static_cast<RealClass>(c);
  }
  return std::nullopt;
}

std::string ExactWords(const std::string& exact, Language language) {
  const bool russian = language == Language::Russian;
  // The three special spellings are compared whole, so a decimal falls through unchanged. The
  // minus put out is the typographic "−", not the hyphen of "-inf".
  if (exact == "inf") return russian ? "+бесконечность" : "+infinity";
  if (exact == "-inf") return russian ? "−бесконечность" : "−infinity";
  if (exact == "nan") return russian ? "нет: NaN — не число" : "none: a NaN is not a number";
  return exact;
}

std::string ClassChoices(RealKind kind, Language language) {
  // A format of one NaN class names it "NaN", the last choice, after "or".
  const bool oneNan = HasOneNanClass(kind);
  const std::vector<RealClass> classes = ClassesOf(kind);
  std::string text;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    // "or" joins the last choice only in a format of one NaN class: zero, denormal, normal and
    // quiet NaN give "zero, denormal, normal or NaN". Other formats get commas throughout and keep
    // "quiet NaN", to tell it from the signalling one.
    if (i > 0) text += oneNan && i + 1 == classes.size() ? Say(language, {" or ", " или "}) : ", ";
    text += oneNan && classes[i] == RealClass::QuietNaN ? "NaN" : ClassWords(classes[i], language);
  }
  return text;
}

std::string TopExponentWords(RealKind kind, Language l) {
  switch (TopExponentOf(kind)) {
    case TopExponent::Specials:
      return Say(l, {"the all-ones exponent holds ±∞ and the NaNs, no numbers",
                     "порядок из одних единиц занят ±∞ и NaN, чисел там нет"});
    case TopExponent::NanOnly:
      return Say(l, {"the all-ones exponent holds numbers but for the all-ones fraction, the NaN",
                     "порядок из одних единиц хранит числа, кроме дробной части из одних "
                     "единиц — это NaN"});
    case TopExponent::UnsignedZero:
      return Say(l, {"every exponent holds numbers, and the pattern of −0 is the one NaN",
                     "каждый порядок хранит числа, а образ −0 — единственный NaN"});
    // Leaves the switch for the return below it, which also gives the function a result on every
    // path.
    case TopExponent::Numbers:
      break;
  }
  return Say(l, {"every pattern is a number: no infinities, no NaNs",
                 "каждый образ — число: нет ни бесконечностей, ни NaN"});
}

}  // namespace mantika
