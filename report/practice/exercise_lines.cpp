#include "exercise_lines.h"

#include "calculation.h"
#include "calculation_lines.h"
#include "class_words.h"
#include "decimal_reading.h"
#include "explanation.h"
#include "hex_codec.h"
#include "mistake_words.h"
#include "real_fields.h"
#include "rounding_words.h"
#include "step_bits.h"
#include "step_writer.h"
#include "value_report.h"

namespace mantika {

namespace {

std::string Hex(const Task& task, const ByteImage& image) {
  return ImageToHexAscii(task.id.set.type, image);
}

// "31, 22–20".
std::string BitList(const std::vector<BitRange>& bits) {
  std::string text;
  for (const BitRange& r : bits) {
    text += (text.empty() ? "" : ", ") + std::to_string(r.high) +
            (r.low != r.high ? "–" + std::to_string(r.low) : "");
  }
  return text;
}

}  // namespace

std::string GivenText(const Task& task, char32_t mark) {
  switch (task.kind) {
    case TaskKind::ToBytes:
      return WithMark(task.decimal, mark);
    case TaskKind::Operation:
      return WithMark(task.expression, mark);
    default:
      return Hex(task, task.pattern);
  }
}

namespace {

// Up to level 2 in a mode, a conversion names the two values the number lies between, so
// that the question is which of them the mode takes (level 3 leaves them to be found):
// " It lies between 3D CC CC CC and 3D CC CC CD: which of the two is it?". Nothing where the
// number is stored exactly.
std::string NeighboursGiven(const Task& task, Language l) {
  const RealKind kind = task.id.set.type;
  if (!task.id.set.mode || task.id.set.level > 2) return "";
  const DecimalReading down = ReadDecimal(kind, task.decimal, U'.', RoundingMode::TowardNegative);
  const DecimalReading up = ReadDecimal(kind, task.decimal, U'.', RoundingMode::TowardPositive);
  if (down.image == up.image) return "";
  return Say(l, {" It lies between ", " Оно лежит между "}) + ImageToHexAscii(kind, down.image) +
         Say(l, {" and ", " и "}) + ImageToHexAscii(kind, up.image) +
         Say(l, {": which of the two is it?", ": какое из двух?"});
}

}  // namespace

std::string TaskQuestion(const Task& task, Language l, char32_t mark) {
  const RealKind kind = task.id.set.type;
  const std::string type = TypeName(kind);
  const std::string given = GivenText(task, mark);
  const std::optional<RoundingMode> mode = task.id.set.mode;
  // ", rounding toward zero (roundTowardZero)": the set's mode, where it has one.
  const std::string rounding = mode ? Say(l, {", rounding ", ", с округлением "}) +
                                          RoundingModeWords(*mode, l) + " (" +
                                          RoundingModeStandardName(*mode) + ")"
                                    : "";
  switch (task.asks) {
    case Asks::Bytes:
      if (task.kind == TaskKind::Operation) {
        if (mode) {
          return Say(l, {"Compute ", "Вычислите "}) + given + Say(l, {" in ", " в "}) + type +
                 rounding +
                 Say(l, {": each number stored and the result rounded so; the bytes of the "
                         "result, most significant first.",
                         ": каждое число записано и результат округлён так; байты результата, "
                         "старший первым."});
        }
        return Say(l, {"Compute ", "Вычислите "}) + given + Say(l, {" in ", " в "}) + type +
               Say(l, {", each number stored and the result rounded as IEEE 754 rounds: the "
                       "bytes of the result, most significant first.",
                       ", каждое число записано и результат округлён по IEEE 754: байты "
                       "результата, старший первым."});
      }
      return Say(l, {"Write ", "Запишите "}) + given + Say(l, {" as ", " как "}) + type + rounding +
             Say(l, {": its ", ": его "}) + std::to_string(ByteSize(kind)) +
             (l == Language::Russian ? " " + RussianCount(ByteSize(kind), "байт", "байта", "байт")
              : ByteSize(kind) == 1 ? " byte"
                                    : " bytes") +
             Say(l, {ByteSize(kind) == 1 ? " in hex." : " in hex, most significant first.",
                     ByteSize(kind) == 1 ? " в шестнадцатеричном виде."
                                         : " в шестнадцатеричном виде, старший первым."}) +
             NeighboursGiven(task, l);
    case Asks::Exact:
      return Say(l, {"What is the exact decimal value of the ",
                     "Каково точное десятичное значение "}) +
             type + Say(l, {" with the bytes ", " с байтами "}) + given + "?";
    case Asks::Shortest:
      return Say(l, {"Which is the shortest decimal text that reads back as the ",
                     "Какой самый короткий десятичный текст читается обратно как "}) +
             type + " " + given + "?";
    case Asks::Class:
      return Say(l, {"Which class has the ", "К какому классу относится "}) + type + " " + given +
             "? (" + ClassChoices(kind, l) + ")";
    case Asks::Next:
      return Say(l, {"Which bytes has the next ", "Какие байты у следующего "}) + type +
             Say(l, {" after ", " после "}) + given + Say(l, {", toward +∞?", " в сторону +∞?"});
    case Asks::Previous:
      return Say(l, {"Which bytes has the ", "Какие байты у "}) + type +
             Say(l, {" before ", " перед "}) + given + Say(l, {", toward −∞?", " в сторону −∞?"});
    case Asks::Ulp:
      return Say(l, {"What is the exact value of the ulp (the weight of the last significand "
                     "bit) of the ",
                     "Каково точное значение ulp (веса последнего бита мантиссы) "}) +
             type + " " + given + "?";
  }
  return "";
}

ExplainedSteps TaskSteps(const Task& task, Language language, char32_t mark) {
  const RealKind kind = task.id.set.type;
  if (task.kind == TaskKind::ToBytes) {
    const std::string typed = WithMark(task.decimal, mark);
    return ExplanationSteps(typed,
                            *ExplainTyped(kind, typed, mark, StepNumbers::All, task.id.set.mode),
                            language, mark);
  }
  if (task.kind == TaskKind::Operation) {
    return CalculationSteps(
        std::get<Calculation>(EvaluateExpression(WithMark(task.expression, mark), kind, false, mark,
                                                 task.id.set.mode)),
        language, mark, 40);
  }
  const Inspection in = InspectImage(kind, task.pattern, mark);
  ExplainedSteps steps = BytesExplanationSteps(Hex(task, task.pattern), in, language, mark);
  StepWriter w(steps, language, mark);
  switch (task.asks) {
    case Asks::Shortest:
      w.Step(StepTopic::Exact, w({"The shortest text that reads back as these bytes: ",
                                  "Самый короткий текст, читающийся обратно как эти байты: "}) +
                                   ToUtf8(*in.shortest));
      break;
    case Asks::Next:
    case Asks::Previous: {
      const bool next = task.asks == Asks::Next;
      const Neighbour& n = next ? *in.next : *in.previous;
      const bool fromZero = in.valueClass == RealClass::Zero;
      // Up from a positive number and down from a negative one the magnitude grows.
      const bool grows = !fromZero && next != in.fields.sign;
      w.Step(
          StepTopic::Bits,
          w({next ? "The next value up, toward +∞: " : "The value below, toward −∞: ",
             next ? "Следующее значение в сторону +∞: " : "Предыдущее значение в сторону −∞: "}) +
              Hex(task, n.image) + " = " + WithMark(n.exact, mark));
      w.Detail(fromZero ? w({"from a zero either way the first value is the smallest denormal",
                             "от нуля в обе стороны первое значение — наименьшее "
                             "денормализованное"})
               : grows  ? w({"the magnitude grows: the pattern without its sign, read as a whole "
                              "number, plus 1",
                             "модуль растёт: образ без знака как целое число плюс 1"})
                        : w({"the magnitude shrinks: the pattern without its sign, read as a "
                              "whole number, minus 1",
                             "модуль уменьшается: образ без знака как целое число минус 1"}));
      // Down to zero from below in a format whose -0 pattern is its NaN.
      if (in.fields.sign && !HasNegativeZero(kind) &&
          ClassOf(kind, DecodeFields(kind, n.image)) == RealClass::Zero) {
        w.Detail(w({"", "в "}) + TypeName(kind) +
                 w({" has no -0 (its pattern is the NaN): the zero is ",
                    " нет -0 (его образ — NaN): ноль — это "}) +
                 Hex(task, n.image));
      }
      break;
    }
    case Asks::Ulp: {
      const std::optional<Magnitude> m = MagnitudeOf(kind, in.fields);
      w.Step(StepTopic::FieldValues, w({"The ulp, the weight of the last significand bit: 2^",
                                        "ulp, вес последнего бита мантиссы: 2^"}) +
                                         std::to_string(m->e) + " = " + WithMark(*in.ulp, mark));
      break;
    }
    default:
      break;
  }
  return steps;
}

std::vector<BitRange> TaskStepBits(const Task& task, StepTopic topic) {
  const RealKind kind = task.id.set.type;
  if (task.kind == TaskKind::Operation) return {};
  if (task.kind == TaskKind::ToBytes)
    return StepBits(topic,
                    *ExplainTyped(kind, task.decimal, U'.', StepNumbers::All, task.id.set.mode));
  return StepBits(topic, kind);
}

std::vector<std::string> CheckLines(const Task& task, const AnswerCheck& check, Language l) {
  switch (check.verdict) {
    case AnswerCheck::Right:
      return {Say(l, {"right", "верно"})};
    case AnswerCheck::Unreadable:
      return {Say(l, {"cannot check: ", "нельзя проверить: "}) +
              ProblemText(check.problem, {l, l})};
    case AnswerCheck::Wrong:
      break;
  }
  std::vector<std::string> lines = {Say(l, {"wrong: ", "неверно: "}) +
                                    MistakeWords(task, check, l)};
  if (!check.bits.empty()) {
    lines.push_back(
        (check.mistake >= Mistake::ClassExponent && check.mistake <= Mistake::ClassFraction
             ? Say(l, {"bits to look at: ", "посмотрите на биты: "})
             : Say(l, {"bits that differ: ", "отличаются биты: "})) +
        BitList(check.bits));
  }
  lines.push_back(Say(l, {"first wrong step: ", "первый неверный шаг: "}) +
                  StepTopicWords(check.step, l));
  return lines;
}

void WriteWorksheetLines(LineSink& out, const TaskSet& set, int count, bool answers, Language l,
                         char32_t mark) {
  out.Append(Say(l, {"Worksheet ", "Задания "}) + TaskSetText(set) + ": " + TypeName(set.type) +
             ", " + (set.kind ? std::string(TaskKindName(*set.kind)) + ", " : "") +
             Say(l, {"level ", "уровень "}) + std::to_string(set.level) + ", " +
             std::to_string(count) +
             (l == Language::Russian ? " " + RussianCount(count, "задание", "задания", "заданий")
              : count == 1 ? " task"
                           : " tasks"));
  out.EndLine();
  const std::size_t width = TaskIdText({set, count}).size();
  for (const Task& task : MakeTasks(set, count)) {
    std::string id = TaskIdText(task.id);
    id.resize(width, ' ');
    out.Append(id + "  " + TaskQuestion(task, l, mark));
    out.EndLine();
    if (!answers) continue;
    out.Append(Say(l, {"    answer: ", "    ответ: "}) + (task.asks == Asks::Class
                                                              ? ClassWords(task.valueClass, l)
                                                              : AnswerText(task, mark)));
    out.EndLine();
    StringSink steps;
    WriteNumberedSteps(steps, TaskSteps(task, l, mark));
    std::string_view text = steps.text();
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;
         text.remove_prefix(end + 1)) {
      out.Append("    " + std::string(text.substr(0, end)));
      out.EndLine();
    }
  }
  out.Append(Say(l, {"Check an answer: mantika check TASK ANSWER",
                     "Проверить ответ: mantika check ЗАДАНИЕ ОТВЕТ"}));
  out.EndLine();
}

}  // namespace mantika
