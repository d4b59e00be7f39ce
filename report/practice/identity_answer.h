// The answer to whether an identity always holds: yes, or no with the values that break it.
#pragma once

#include <string_view>

#include "answer_check.h"

namespace mantika {

// Right for "yes" where the identity holds for every finite value, and for "no" with values
// (of the task's type, read in its mode) for which it does not: any such values, not only the
// key's. Preconditions: the task asks Always; the answer is UTF-8 without outer blanks.
void CheckIdentityAnswer(AnswerCheck& check, const Task& task, std::string_view answer,
                         char32_t mark);

}  // namespace mantika
