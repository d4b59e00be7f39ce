// A student's answer to a task: any bytes as the answer to a task of any type, kind, level,
// seed and number. The verdict is whole: right only where the answer gives the task's bytes
// (a bytes task) and names no mistake; wrong with a mistake, and for bytes the bits named are
// exactly those that differ; unreadable with the reason's code.
#include "answer_check.h"

#include <string_view>

#include "fuzz_support.h"

using namespace mantika;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in{data, size};
  const std::uint8_t first = in.Choice();
  const std::uint8_t second = in.Choice();
  TaskId id;
  id.set.type = KindAt(first % RealKindCount);
  const int kind = (first >> 3) % (TaskKindCount + 1);
  if (kind < TaskKindCount) id.set.kind = static_cast<TaskKind>(kind);
  id.set.level = 1 + second % MaxLevel;
  id.set.seed = in.Choice() | (in.Choice() << 8);
  id.index = 1 + (second >> 2) % 10;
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
               code == ProblemCode::AnswerNotANumber);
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
