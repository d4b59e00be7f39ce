// The page's requests to the core, natively: the converter boxes as the windows fill them,
// and requests the page never makes well formed.
#include "page_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace mantika::test {
namespace {

std::string Ask(const std::string& command, const std::string& type, const std::string& mark,
                const std::string& options, const std::string& input) {
  return AnswerRequest(command + "\n" + type + "\n" + mark + "\n" + options + "\n" + input);
}

TEST(PageRequests, TheConverterBoxesAsTheWindowsFillThem) {
  const struct {
    const char* command;
    const char* type;
    const char* options;
    const char* input;
    const char* answer;
  } cases[] = {
      {"window-to-hex", "single", "", "0,1", R"({"hex": "3D CC CC CD ", "error": null})"},
      {"window-to-hex", "single", "", "1E39",
       R"({"hex": null, "error": "Floating point overflow."})"},
      {"window-to-hex", "double", "", "x",
       R"({"hex": null, "error": "'x' is not a valid floating point value."})"},
      // The length question, and the boxes after each answer.
      {"window-to-dec", "single", "", "3F8",
       R"({"question": "Строка короткая. Дополнить нулями слева?"})"},
      {"window-to-dec", "single", "refuse", "3F8",
       R"({"question": null, "hex": null, "decimal": "Terminated by user"})"},
      {"window-to-dec", "single", "fit", "3F800000 12",
       R"({"question": null, "hex": "3F 80 00 00 ", "messages": [], "decimal": "1", "error": null})"},
      {"window-to-dec", "single", "", "3F80000G",
       R"({"question": null, "hex": null, "messages": ["плохой символ: \"G\""], "decimal": "Error!", "error": null})"},
      {"window-to-dec", "extended", "", "3FFF0000000000000000",
       R"({"question": null, "hex": null, "messages": [], "decimal": null, "error": "Invalid floating point operation."})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ask(c.command, c.type, ",", c.options, c.input), c.answer) << c.input;
  }
}

TEST(PageRequests, CommandsAnswerAsTheCommandLine) {
  EXPECT_EQ(
      Ask("to-hex", "double", ".", "", "0.1"),
      R"({"input": "0.1", "type": "double", "bytes": "3F B9 99 99 99 99 99 9A", "error": null})"
      "\n");
  EXPECT_EQ(
      Ask("to-dec", "half", ".", "", "7C0"),
      R"x({"input": "7C0", "type": "half", "decimal": null, "error": "3 hex digits given, half )x"
      R"x(takes 4 hex digits (--fit pads or cuts as the window does)", "error_code": "length", )x"
      R"x("given_digits": 3, "takes_digits": 4})x"
      "\n");
  // Without a type, explain is single as on the command line.
  const std::string explain = Ask("explain", "", ".", "", "0.1");
  EXPECT_EQ(std::count(explain.begin(), explain.end(), '\n'), 1);
  EXPECT_EQ(explain.rfind(R"({"input": "0.1", "type": "single")", 0), 0u);
  const std::string inspect = Ask("inspect", "", ".", "", "0.1");
  EXPECT_EQ(std::count(inspect.begin(), inspect.end(), '\n'), 3);
  EXPECT_EQ(inspect.rfind(R"({"input": "0.1", "type": "single", "bytes": "3D CC CC CD")", 0), 0u);
  EXPECT_NE(Ask("analyse", "single", ".", "", "3F800000").find(R"("panel": {"type": "single")"),
            std::string::npos);
}

TEST(PageRequests, MalformedRequestsGiveAnErrorObject) {
  const struct {
    std::string request;
    const char* answer;
  } cases[] = {
      {"inspect\nsingle\n.",
       R"({"error": "a request has four lines before its input", "error_code": "malformed_request"})"},
      {"",
       R"({"error": "a request has four lines before its input", "error_code": "malformed_request"})"},
      {"inspect\noctuple\n.\n\n1",
       R"({"error": "no type 'octuple'", "error_code": "no_such_type"})"},
      {"inspect\nsingle\n..\n\n1",
       R"({"error": "the decimal mark is one character", "error_code": "bad_mark"})"},
      {"inspect\nsingle\n\xff\n\n1",
       R"({"error": "the decimal mark is one character", "error_code": "bad_mark"})"},
      {"frobnicate\nsingle\n.\n\n1",
       R"({"error": "no command 'frobnicate'", "error_code": "no_such_command"})"},
      {"analyse\n\n.\n\n3F800000",
       R"({"error": "analyse needs a type", "error_code": "type_required"})"},
      {"window-to-hex\n\n.\n\n1",
       R"({"error": "the converter needs a type", "error_code": "type_required"})"},
      {"window-to-dec\nsingle\n.\n\n\xff",
       R"({"error": "the input is not valid UTF-8", "error_code": "not_utf8"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(AnswerRequest(c.request), c.answer) << c.request;
}

}  // namespace
}  // namespace mantika::test
