// The page's requests to the core: any bytes, as a request of any shape, or as the input of
// each command with any type, mark and options. Every answer is whole: JSON objects where
// JSON is asked for, one line per type (the page's own requests: one JSON value), never a
// crash.
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "page_requests.h"

using namespace mantika;

namespace {

constexpr std::string_view Commands[] = {
    "inspect",  "analyse", "explain",  "to-hex",   "to-dec", "steps",         "weight",
    "specials", "compose", "practice", "solution", "check",  "window-to-hex", "window-to-dec"};
constexpr std::string_view Types[] = {"", "single", "double", "extended", "half", "quad", "e4m3"};
constexpr std::string_view Marks[] = {".", ",", "\xd9\xab"};
constexpr std::string_view Options[] = {"",        "hex",    "fit", "refuse",
                                        "hex fit", "hex ru", "ru",  "unbiased"};

bool AllJsonLines(const std::string& answer) {
  for (std::size_t start = 0; start < answer.size();) {
    const std::size_t end = answer.find('\n', start);
    const std::string_view line =
        std::string_view(answer).substr(start, end == std::string::npos ? end : end - start);
    if (!fuzz::IsJsonObject(line)) return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in{data, size};
  const std::uint8_t choice = in.Choice();
  if (choice & 0x80) {
    // A request as the bytes stand: malformed ones give an error object.
    AnswerRequest(in.Rest());
    return 0;
  }
  const std::string_view command = Commands[choice % std::size(Commands)];
  const std::string_view type = Types[(choice >> 3) % std::size(Types)];
  const std::uint8_t second = in.Choice();
  const std::string_view mark = Marks[second % std::size(Marks)];
  const std::string_view options = Options[(second >> 2) % std::size(Options)];
  const std::string request = std::string(command) + "\n" + std::string(type) + "\n" +
                              std::string(mark) + "\n" + std::string(options) + "\n" +
                              std::string(in.Rest());
  const std::string answer = AnswerRequest(request);
  FUZZ_CHECK(!answer.empty());
  // Every answer is JSON, to-hex's and to-dec's too; the special values are an array.
  if (command == "specials" && !type.empty()) {
    FUZZ_CHECK(answer.front() == '[' && answer.back() == ']');
  } else {
    FUZZ_CHECK(AllJsonLines(answer));
  }
  return 0;
}
