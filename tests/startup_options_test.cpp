// --version and --help of every program, answered without a window or any output of the
// program itself; other arguments to the console programs are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "process_support.h"

namespace mantika::test {
namespace {

// The name is also the text the program must print before its version and its error messages.
struct Program {
  const char* name;
  std::string path;
  bool console;
};

// The two window programs are listed only when MANTIKA_MINI is defined, and MANTIKA_MICRO must
// then be defined too. The last six share one directory and are found there by name.
std::vector<Program> Programs() {
  const std::string console = MANTIKA_CONSOLE_DIR;
  std::vector<Program> programs = {{"mantika", MANTIKA_CLI, false},
                                   {"machgap", MANTIKA_MACHGAP, true}};
#ifdef MANTIKA_MINI  // the windows, where they are built
  programs.push_back({"Mantika_mini", MANTIKA_MINI, false});
  programs.push_back({"Mantika_micro", MANTIKA_MICRO, false});
#endif
  for (const char* name :
       {"limits_s", "limits_d", "limits_e", "mantissa", "intbytes", "truthval"}) {
    programs.push_back({name, console + "/" + name, true});
  }
  return programs;
}

TEST(StartupOptions, VersionAndHelp) {
  UnsetEnvironment("DISPLAY");  // no window is opened for either
  UnsetEnvironment("QT_QPA_PLATFORM");
  for (const Program& p : Programs()) {
    SCOPED_TRACE(p.name);
    Outcome o = RunProcess(p.path, "", Output::Pipe, Input::Pipe, {"--version"});
    EXPECT_EQ(o.exitCode, 0);
    // The whole output is compared, so one extra space or line fails. MANTIKA_VERSION must be a
    // string literal, since it is joined to its neighbours at compile time.
    EXPECT_EQ(o.out, std::string(p.name) + " " MANTIKA_VERSION "\n");
    o = RunProcess(p.path, "", Output::Pipe, Input::Pipe, {"--help"});
    EXPECT_EQ(o.exitCode, 0);
    // A lower bound only: the help's wording can change freely, but it cannot be nearly empty.
    EXPECT_GT(o.out.size(), 40u);
    EXPECT_EQ(o.err, "");
  }
}

TEST(StartupOptions, ALostHelpOrVersionIsAFailure) {
  for (const Program& p : Programs()) {
    // mantika is not marked as a console program but is tested here all the same; the other window
    // programs are skipped.
    if (!p.console && std::string(p.name) != "mantika") continue;
    SCOPED_TRACE(p.name);
    for (const char* option : {"--help", "--version"}) {
      for (Output output : {Output::DevFull, Output::Closed}) {
        const Outcome o = RunProcess(p.path, "", output, Input::Pipe, {option});
        // Tells an ordinary exit with status 1 from a death by signal while writing.
        EXPECT_EQ(o.signal, 0);
        EXPECT_EQ(o.exitCode, 1);
        // Searching backwards from position 0 matches only at the start, so this is a prefix test;
        // the reason after the last colon is left open.
        EXPECT_EQ(o.err.rfind(std::string(p.name) + ": cannot write the output: ", 0), 0u) << o.err;
      }
    }
  }
}

TEST(StartupOptions, ConsoleProgramsRefuseOtherArguments) {
  for (const Program& p : Programs()) {
    if (!p.console) continue;
    SCOPED_TRACE(p.name);
    const Outcome o = RunProcess(p.path, "\r\n", Output::Pipe, Input::Pipe, {"-x"});
    // Status 2 keeps a refused argument distinct from the 1 of a failed write. The complaint must
    // be a single line on the error stream, with nothing on the output.
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
}

}  // namespace
}  // namespace mantika::test
