// Each mistake a check can name, and each field where an answer first differs: its code as
// the JSON writes it and its words in both languages, one row each.
#pragma once

#include <string>

#include "answer_check.h"
#include "words.h"

namespace mantika {

// "byte_order", "sign", ... "other".
const char* MistakeCode(Mistake mistake);
// "sign", "exponent", "integer_bit", "fraction", "digits", "point", "class".
const char* AnswerFieldCode(AnswerField field);

// What went wrong, with the check's values in it: "truncated where it rounds: the guard bit
// is 1 and the sticky bit 0, ...", or for a mistake none of the rows explains, the first
// field that differs.
std::string MistakeWords(const Task& task, const AnswerCheck& check, Language language);

}  // namespace mantika
