// Each class of a value, one row: its code, its words in both languages and the other names a
// student may give it; and the words for the exact "value" of an infinity or a NaN.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "real_class.h"
#include "words.h"

namespace mantika {

// "zero", "denormal", "normal", "infinity", "quiet_nan", "signalling_nan",
// "pseudo_denormal", "unnormal", "pseudo_infinity", "pseudo_nan", as the JSON writes them.
const char* ClassCode(RealClass c);

// "quiet NaN", "тихий NaN", ...
std::string ClassWords(RealClass c, Language language);

// What makes a pattern one of the class, and what that means: "Exponent field 0: no hidden
// 1, ...".
std::string ClassNote(RealClass c, Language language);

// The name of the quiet NaN the x87 gives for every invalid operation.
std::string IndefiniteWords(Language language);

// The class a student's word names: its code, its words in either language or one of the
// other names students use ("subnormal", "qNaN", "нуль"), in either case, blanks, "-" and "_"
// left out; "NaN" alone is a quiet NaN, and `bare` says that it was that.
std::optional<RealClass> ClassNamed(std::string_view word, bool& bare);

// The classes a classifying task offers: "zero, denormal, normal, infinity, ...".
std::string ClassChoices(RealKind kind, Language language);

// What the top of a format's range holds under its policy: "the all-ones exponent holds ±∞
// and the NaNs, no numbers".
std::string TopExponentWords(RealKind kind, Language language);

// An exact value as inspect gives it, in words where it is no number: "inf", "-inf" and "nan"
// become "+infinity", "−infinity" and "none: a NaN is not a number"; a number is unchanged.
std::string ExactWords(const std::string& exact, Language language);

}  // namespace mantika
