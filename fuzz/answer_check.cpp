// A student's answer to a task: any bytes as the answer to a task of any type (the named
// ones tasks are set in, and three by their widths), kind, level, seed and number. The verdict
// is whole: right only where the answer gives the task's bytes (a bytes task), or the value
// of the key (a fact of the format), and names no mistake; wrong with a mistake, and for bytes
// the bits named are exactly those that differ; unreadable with the reason's code.
#include "answer_check.h"

#include <string_view>
#include <vector>

#include "exact_answer.h"
#include "fuzz_support.h"
#include "type_names.h"

using namespace mantika;

namespace {

RealKind TypeOf(std::uint8_t choice) {
  static const std::vector<RealKind> types = [] {
    std::vector<RealKind> all;
    for (int k = 0; k < NamedKindCount; ++k) {
      if (Practicable(KindAt(k))) all.push_back(KindAt(k));
    }
    for (const char* name : {"e4m3-ieee", "e3m0-finite", "e5m6-fnuz-b10"}) {
      all.push_back(*KindNamed(name));
    }
    return all;
  }();
  return types[choice % types.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in{data, size};
  const std::uint8_t first = in.Choice();
  const std::uint8_t second = in.Choice();
  TaskId id;
  id.set.type = TypeOf(first & 0x7F);
  const int kind = (second >> 4) % (TaskKindCount + 1);
  if (kind < TaskKindCount) id.set.kind = static_cast<TaskKind>(kind);
  id.set.level = 1 + second % MaxLevel;
  id.set.seed = in.Choice() | (in.Choice() << 8);
  id.index = 1 + (second >> 2) % 8;
  const Task task = MakeTask(id);
  const std::string_view answer = in.Rest();
  const AnswerCheck check = CheckAnswer(task, answer, first & 0x80 ? U',' : U'.');
  const RealKind type = task.id.set.type;
  const bool bytesTask =
      task.asks == Asks::Bytes || task.asks == Asks::Next || task.asks == Asks::Previous;
  FUZZ_CHECK((check.verdict == AnswerCheck::Wrong) == (check.mistake != Mistake::None));
  // An answer is unreadable as an answer: its problem is one of an answer's.
  if (check.verdict == AnswerCheck::Unreadable) {
    const ProblemCode code = check.problem.code;
    FUZZ_CHECK(code == ProblemCode::NotAClass || code == ProblemCode::NotBytes ||
               code == ProblemCode::NotBytesNorNumber || code == ProblemCode::AnswerNotUtf8 ||
               code == ProblemCode::AnswerNotANumber || code == ProblemCode::NotAnExactValue ||
               code == ProblemCode::NotARow || code == ProblemCode::NotAVerdict);
  }
  // An identity: right for yes where it always holds, or for values that break it; values a
  // student gives never break one that always holds.
  if (task.asks == Asks::Always && check.verdict == AnswerCheck::Right) {
    FUZZ_CHECK(check.values.empty() ? task.example.empty() : check.sides && !check.sides->holds);
  }
  if (task.asks == Asks::Always && task.example.empty() && check.sides) {
    FUZZ_CHECK(check.sides->holds);
  }
  // A fact answered right is the key's value, read either way.
  if (check.verdict == AnswerCheck::Right && task.kind == TaskKind::Format) {
    const char32_t mark = first & 0x80 ? U',' : U'.';
    const std::optional<ExactRatio> given = ReadExactAnswerEitherMark(answer, mark);
    const std::optional<ExactRatio> key = ReadExactAnswer(AnswerText(task, U'.'), U'.');
    FUZZ_CHECK(given && key && IsZero(*RatioSum(*given, RatioNegated(*key))));
  }
  if (check.verdict == AnswerCheck::Right && bytesTask) {
    FUZZ_CHECK(check.answerImage && *check.answerImage == task.image);
  }
  if (check.verdict == AnswerCheck::Wrong && bytesTask) {
    FUZZ_CHECK(check.answerImage && *check.answerImage != task.image);
    int differing = 0, named = 0;
    for (int n = 0; n < BitCount(type); ++n) {
      const auto byte = static_cast<std::size_t>(n / 8);
      differing += ((task.image[byte] ^ (*check.answerImage)[byte]) >> (n % 8)) & 1;
    }
    for (const BitRange& r : check.bits) named += r.high - r.low + 1;
    FUZZ_CHECK(named == differing);
  }
  return 0;
}
