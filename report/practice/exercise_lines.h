// Tasks and the verdicts on answers in words, English or Russian: the question, the steps of
// the solution (explain's, calc's), what went wrong; and the worksheet as lines.
#pragma once

#include <string>
#include <vector>

#include "answer_check.h"
#include "exercise.h"
#include "explained_steps.h"
#include "explanation_lines.h"
#include "json_writer.h"

namespace mantika {

// What the task gives, as shown: the decimal number or the expression with the mark, or the
// bytes as the hex box writes them.
std::string GivenText(const Task& task, char32_t mark);

// An identity's words: why it holds or fails (its type and the type it goes through named),
// its variables ("x, y and z"), its two sides' texts ("x * 0.1", "x / 10").
std::string IdentityReasonText(const Task& task, Language language);
std::string VariablesText(const Task& task, Language language);
std::pair<std::string, std::string> IdentitySideTexts(const Task& task);

// "Write 0.1 as single: its 4 bytes in hex, most significant first."
std::string TaskQuestion(const Task& task, Language language, char32_t mark);

// The answer as the key shows it to a reader: AnswerText, but a class and an identity's yes
// or no in words of the language.
std::string AnswerWords(const Task& task, Language language, char32_t mark);

// The solution step by step: explain's steps for a conversion or for reading bytes (with a
// last step naming the neighbour or the ulp asked for), calc's for an operation.
ExplainedSteps TaskSteps(const Task& task, Language language, char32_t mark);
// The bits a step of the solution decides, for the page to light.
std::vector<BitRange> TaskStepBits(const Task& task, StepTopic topic);

// The verdict: "right", or "wrong: ..." with why, the bits that differ and the step.
std::vector<std::string> CheckLines(const Task& task, const AnswerCheck& check, Language language);

// The worksheet: a heading (naming the student a variant is for), then each task's id and
// question; with `answers` each answer and its steps under it.
void WriteWorksheetLines(LineSink& out, const TaskSet& set, int count, bool answers,
                         Language language, char32_t mark, const std::string* student = nullptr);

}  // namespace mantika
