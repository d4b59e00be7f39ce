#include "console_programs.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "posix_runtime.h"

namespace runtime {

void AnswerStartupOptions(int argc, char** argv, std::string_view name) {
  if (argc < 2) return;
  const std::string program(name);
  const std::string arg = argv[1];
  std::string text;
  int fd = STDOUT_FILENO, code = 0;
  if (arg == "--version") {
    text = program + " " MANTIKA_VERSION "\n";
  } else if (arg == "--help") {
    for (const ConsoleProgram& p : ConsolePrograms) {
      if (program == p.name) {
        text = program + " shows " + p.summary +
               ", then waits for Enter. It takes no arguments but --help and --version.\n";
      }
    }
  } else {
    text =
        program + ": unknown argument '" + arg + "' (" + program + " --help says what it does)\n";
    fd = STDERR_FILENO;
    code = 2;
  }
  WriteAll(fd, text.data(), text.size());
  std::exit(code);
}

}  // namespace runtime
