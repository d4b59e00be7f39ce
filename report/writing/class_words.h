// The words for a value's class and for the exact "value" of an infinity or a NaN, in the
// languages of the text outputs; JSON keeps the codes.
#pragma once

#include <string>

#include "real_class.h"
#include "words.h"

namespace mantika {

// "quiet NaN", "тихий NaN", ...
std::string ClassWords(RealClass c, Language language);

// An exact value as inspect gives it, in words where it is no number: "inf", "-inf" and "nan"
// become "+infinity", "−infinity" and "none: a NaN is not a number"; a number is unchanged.
std::string ExactWords(const std::string& exact, Language language);

}  // namespace mantika
