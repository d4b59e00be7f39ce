/*
 * Grades a typed reply about an identity by cutting it down in stages: Verdict takes the yes or no
 * off the front, ValueTexts divides the rest into one text per variable, and ReadValue rounds each
 * text into the task's type. CheckIdentityAnswer runs these in turn and, for a "no" with values,
 * recomputes both sides from them. A right answer returns without touching the verdict, so the
 * caller's starting verdict stands for success. An empty task.example is what marks an identity
 * that holds.
 */
#include "identity_answer.h"

#include <array>
#include <cassert>

#include "binary_rounding.h"
#include "exact_answer.h"
#include "real_arithmetic.h"
#include "real_class.h"
#include "real_fields.h"

namespace mantika {

namespace {

// Blanks around, and the separators and the sentence's end after: "Yes.", "x = 3;".
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Only the back loses punctuation, so "1." becomes "1" and a lone "." becomes empty, while a
  // leading "," or ":" stays for Verdict to remove.
  while (!text.empty() && std::string_view(" \t;,.!").find(text.back()) != std::string_view::npos)
    text.remove_suffix(1);
  return text;
}

// 0xD0 and 0xD1 are the bytes that begin the UTF-8 form of Russian letters. A position past the
// end is no letter, so a word may end the text.
bool IsLetter(std::string_view text, std::size_t at) {
  if (at >= text.size()) return false;
  const auto c = static_cast<unsigned char>(text[at]);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == 0xD0 || c == 0xD1;
}

// "yes" or "no" (да, нет) at the front, in any case, then the rest; nothing for another word.
std::optional<std::pair<bool, std::string_view>> Verdict(std::string_view answer) {
  struct Word {
    std::string_view text;
    bool yes;
  };
  static constexpr std::array<Word, 12> Words = {{{"yes", true},
                                                  {"Yes", true},
                                                  {"YES", true},
                                                  {"no", false},
                                                  {"No", false},
                                                  {"NO", false},
                                                  {"да", true},
                                                  {"Да", true},
                                                  {"ДА", true},
                                                  {"нет", false},
                                                  {"Нет", false},
                                                  {"НЕТ", false}}};
  for (const Word& w : Words) {
    // The letter test keeps "not" from being read as "no". An answer shorter than the word gives a
    // shorter substr and simply differs.
    if (answer.substr(0, w.text.size()) != w.text || IsLetter(answer, w.text.size())) continue;
    std::string_view rest = Trim(answer.substr(w.text.size()));
    // One lead at most is dropped: "no: x = 3" leaves "x = 3". The dashes take several bytes in
    // UTF-8, so the leads are compared as strings and not as characters.
    for (const std::string_view lead : {":", ",", ";", "—", "–"}) {
      if (rest.substr(0, lead.size()) == lead) {
        rest = Trim(rest.substr(lead.size()));
        break;
      }
    }
    return std::pair{w.yes, rest};
  }
  return std::nullopt;
}

// Where a label "x =" (or "x:") begins: the variable's index, and the text after it.
std::optional<std::pair<int, std::size_t>> LabelAt(std::string_view text, std::size_t at) {
  const char c = text[at];
  const int variable = c == 'x' || c == 'X'   ? 0
                       : c == 'y' || c == 'Y' ? 1
                       : c == 'z' || c == 'Z' ? 2
                                              : -1;
  // A letter just before rules a label out, so the x of "max = 3" is not one.
  if (variable < 0 || (at > 0 && IsLetter(text, at - 1))) return std::nullopt;
  std::size_t next = at + 1;
  while (next < text.size() && text[next] == ' ') ++next;
  // Without "=" or ":" the letter is part of something else, such as the x of "0x1F".
  if (next >= text.size() || (text[next] != '=' && text[next] != ':')) return std::nullopt;
  return std::pair{variable, next + 1};
}

// The values' texts in the order of the variables: named ("y = 2; x = 1") in any order, or
// unnamed in order, separated by ";", by "," where the mark is not one, or by blanks. Nothing
// where a name comes twice, names a variable the identity lacks, or the count is not n.
std::optional<std::vector<std::string_view>> ValueTexts(std::string_view rest, int n,
                                                        char32_t mark) {
  // labels and starts run in parallel. In "y = 2; x = 1" the labels begin at 0 and 7 and their
  // values at 3 and 10, so y's text is bytes 3 to 6, " 2; ", trimmed to "2".
  std::vector<std::pair<int, std::size_t>> labels;  // variable, where its label starts
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < rest.size(); ++at) {
    if (const auto label = LabelAt(rest, at)) {
      labels.emplace_back(label->first, at);
      starts.push_back(label->second);
    }
  }
  std::vector<std::string_view> texts(static_cast<std::size_t>(n));
  if (!labels.empty()) {
    // One name obliges all n variables to be named, with nothing but blanks and separators before
    // the first.
    if (labels.size() != static_cast<std::size_t>(n) ||
        !Trim(rest.substr(0, labels[0].second)).empty())
      return std::nullopt;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const auto v = static_cast<std::size_t>(labels[i].first);
      const std::size_t end = i + 1 < labels.size() ? labels[i + 1].second : rest.size();
      // A filled slot means a repeated name. This test works because an empty value is refused
      // below, so no slot already visited is still empty.
      if (v >= texts.size() || !texts[v].empty()) return std::nullopt;
      texts[v] = Trim(rest.substr(starts[i], end - starts[i]));
      if (texts[v].empty()) return std::nullopt;
    }
    return texts;
  }
  // With "," as the decimal mark, "1,5; 2" splits at ";" and "1,5 2" at the blank, which keeps 1,5
  // whole.
  const char separator = rest.find(';') != std::string_view::npos                   ? ';'
                         : mark != U',' && rest.find(',') != std::string_view::npos ? ','
                                                                                    : ' ';
  std::size_t count = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find(separator);
    const std::string_view part = Trim(rest.substr(0, end));
    // Empty parts are skipped, so doubled blanks or separators do not count as values.
    if (!part.empty()) {
      if (count == texts.size()) return std::nullopt;
      texts[count++] = part;
    }
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  if (count != texts.size()) return std::nullopt;
  return texts;
}

// A value as a number is read into the type in the task's mode; nothing but for a finite one.
std::optional<ByteImage> ReadValue(const Task& task, std::string_view text, char32_t mark) {
  const std::optional<ExactRatio> r = ReadExactAnswerEitherMark(text, mark);
  if (!r) return std::nullopt;
  const RealKind kind = task.id.set.type;
  // The exact ratio is rounded once, straight into the type. A number so large that it rounds to
  // an infinity is refused below; a zero or a denormal is accepted.
  const RealFields f =
      RoundRatioToKind(kind, r->negative, r->numerator, r->denominator, r->exponent,
                       task.id.set.mode.value_or(RoundingMode::TiesToEven))
          .fields;
  const RealClass c = ClassOf(kind, f);
  if (c != RealClass::Zero && c != RealClass::Denormal && c != RealClass::Normal)
    return std::nullopt;
  return EncodeFields(kind, f);
}

void Wrong(AnswerCheck& check, Mistake mistake, StepTopic step) {
  check.verdict = AnswerCheck::Wrong;
  check.mistake = mistake;
  check.field = AnswerField::Value;
  check.step = step;
}

}  // namespace

void CheckIdentityAnswer(AnswerCheck& check, const Task& task, std::string_view answer,
                         char32_t mark) {
  assert(task.asks == Asks::Always);
  const RealKind kind = task.id.set.type;
  const RoundingMode mode = task.id.set.mode.value_or(RoundingMode::TiesToEven);
  const int n = IdentityVariables(task.identity);
  const auto verdict = Verdict(answer);
  std::optional<std::vector<std::string_view>> texts;
  if (verdict && !verdict->second.empty() && !verdict->first)
    texts = ValueTexts(verdict->second, n, mark);
  std::vector<ByteImage> values;
  // A text that cannot be read adds nothing, and the shorter list then makes the sizes differ in
  // the test below.
  for (const std::string_view text : texts.value_or(std::vector<std::string_view>{})) {
    if (const std::optional<ByteImage> v = ReadValue(task, text, mark)) values.push_back(*v);
  }
  // "yes" takes nothing after it; "no" values for each variable, or none.
  if (!verdict || (verdict->first && !verdict->second.empty()) ||
      (!verdict->second.empty() && (!texts || values.size() != texts->size()))) {
    check.verdict = AnswerCheck::Unreadable;
    check.problem = {ProblemCode::NotAVerdict, {{"variables", std::int64_t{n}}}, kind};
    return;
  }
  const bool holds = task.example.empty();
  if (verdict->first) {
    if (holds) return;
    // A wrong "yes" is shown the task's own counter-example with both sides evaluated.
    check.values = task.example;
    check.sides = EvaluateIdentity(task.identity, kind, task.source, mode, task.example);
    Wrong(check, Mistake::NotAlways, StepTopic::Result);
    return;
  }
  // A bare "no" is never enough: it is either the wrong verdict or lacks its example.
  if (values.empty()) {
    Wrong(check, holds ? Mistake::AlwaysHolds : Mistake::NoCounterExample,
          holds ? StepTopic::Result : StepTopic::Operand);
    return;
  }
  check.values = values;
  check.sides = EvaluateIdentity(task.identity, kind, task.source, mode, values);
  // Sides that differ prove the "no", whichever values were chosen.
  if (!check.sides->holds) return;
  Wrong(check, holds ? Mistake::AlwaysHolds : Mistake::NotACounterExample,
        holds ? StepTopic::Result : StepTopic::Operation);
}

}  // namespace mantika
