/*
 * Writes a task, or the verdict on an answer to one, as a single JSON object through the caller's
 * JsonWriter. The texts come from the functions that also build the worksheet lines, so page and
 * command line use the same wording, while the short codes beside them do not depend on the
 * language. A key that does not apply gets null instead of being dropped; the solution's keys are
 * the exception, absent unless answers are asked for.
 */
#include "exercise_json.h"

#include "exercise_lines.h"
#include "explanation.h"
#include "hex_codec.h"
#include "mistake_words.h"
#include "problem.h"
#include "rounding_words.h"

namespace mantika {

void WriteTaskJson(JsonWriter& json, const Task& task, bool answers, Language language,
                   char32_t mark, const std::string* student) {
  json.BeginObject();
  json.Key("task");
  json.String(TaskIdText(task.id));
  json.Key("type");
  json.String(TypeName(task.id.set.type));
  json.Key("kind");
  json.String(TaskKindName(task.kind));
  json.Key("level");
  json.Integer(task.id.set.level);
  json.Key("round");
  json.StringOrNull(RoundingModeCode(task.id.set.mode));
  json.Key("byte_size");
  json.Integer(ByteSize(task.id.set.type));
  json.Key("source");
  // Two kinds of task involve a second type: a conversion reads its given bytes in it, and a round
  // trip passes through it.
  if (task.kind == TaskKind::Convert ||
      (task.kind == TaskKind::Identity && task.identity == Identity::RoundTrip)) {
    json.String(TypeName(task.source));
  } else {
    json.Null();
  }
  json.Key("student");
  if (student) {
    json.String(*student);
  } else {
    json.Null();
  }
  json.Key("asks");
  json.String(AsksCode(task.asks));
  json.Key("given");
  json.String(GivenText(task, mark));
  json.Key("question");
  json.String(TaskQuestion(task, language, mark));
  if (answers) {
    json.Key("answer");
    json.String(AnswerText(task, mark));
    json.Key("answer_words");
    json.String(AnswerWords(task, language, mark));
    json.Key("steps");
    // The formula is built from one pattern's fields: where the reply is itself bytes (Bytes,
    // Next, Previous) that is task.image, otherwise the given task.pattern. Both are decoded in
    // the set's type.
    WriteExplainedStepsJson(
        json, TaskSteps(task, language, mark),
        [&](StepTopic topic) { return TaskStepBits(task, topic); },
        ValueFormula(
            task.id.set.type,
            DecodeFields(task.id.set.type, task.asks == Asks::Bytes || task.asks == Asks::Next ||
                                                   task.asks == Asks::Previous
                                               ? task.image
                                               : task.pattern)));
  }
  json.EndObject();
}

void WriteCheckJson(JsonWriter& json, const Task& task, std::string_view answer,
                    const AnswerCheck& check, Language language) {
  json.BeginObject();
  json.Key("task");
  json.String(TaskIdText(task.id));
  json.Key("answer");
  json.String(answer);
  json.Key("verdict");
  json.String(VerdictCode(check.verdict));
  const bool wrong = check.verdict == AnswerCheck::Wrong;
  json.Key("mistake");
  if (wrong) {
    json.String(MistakeCode(check.mistake));
  } else {
    json.Null();
  }
  json.Key("field");
  // A field is named just for Mistake::Other; the more specific mistakes leave it null.
  if (wrong && check.mistake == Mistake::Other) {
    json.String(AnswerFieldCode(check.field));
  } else {
    json.Null();
  }
  json.Key("bits");
  json.BeginArray();
  // A range is always a pair, high bit first, so the single bit 31 is [31, 31].
  for (const BitRange& r : check.bits) {
    json.BeginArray();
    json.Integer(r.high);
    json.Integer(r.low);
    json.EndArray();
  }
  json.EndArray();
  json.Key("step");
  if (wrong) {
    json.String(StepTopicCode(check.step));
  } else {
    json.Null();
  }
  json.Key("step_name");
  if (wrong) {
    json.String(StepTopicWords(check.step, language));
  } else {
    json.Null();
  }
  json.Key("answer_bytes");
  // Depends on whether the answer gave an image, not on the verdict.
  if (check.answerImage) {
    json.String(ImageToHexAscii(task.id.set.type, *check.answerImage));
  } else {
    json.Null();
  }
  json.Key("message");
  json.BeginArray();
  for (const std::string& line : CheckLines(task, check, language)) json.String(line);
  json.EndArray();
  WriteProblemKeys(json, check.verdict == AnswerCheck::Unreadable ? &check.problem : nullptr);
  json.EndObject();
}

}  // namespace mantika
