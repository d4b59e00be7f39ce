// Tasks and verdicts as JSON objects, for `mantika exercise --json`, `mantika check --json`
// and the page.
#pragma once

#include <string_view>

#include "answer_check.h"
#include "exercise.h"
#include "explanation_lines.h"
#include "json_writer.h"

namespace mantika {

// {"task", "type", "kind", "level", "byte_size", "source", "student", "asks", "given",
// "question"}; with `answers` also "answer" (bytes as the hex box writes them, a decimal text,
// or a class's code) and "steps" (the solution as {"title", "steps", "formula"}). "student":
// the name a variant was made for, or null.
void WriteTaskJson(JsonWriter& json, const Task& task, bool answers, Language language,
                   char32_t mark, const std::string* student = nullptr);

// {"task", "answer", "verdict" ("right", "wrong", "unreadable"), "mistake", "field", "bits",
// "step", "answer_bytes", "message" (the lines in the language), "error"}.
void WriteCheckJson(JsonWriter& json, const Task& task, std::string_view answer,
                    const AnswerCheck& check, Language language);

}  // namespace mantika
