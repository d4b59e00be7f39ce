/*
 * Answers a console program's first argument and ends the process, or returns when there is none
 * so that the program can run. Each branch only chooses a text, a descriptor and an exit code; one
 * write at the end serves them all.
 */
#include "console_programs.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "system.h"

namespace runtime {

void AnswerStartupOptions(int argc, char** argv, std::string_view name) {
  StartProcess();
  if (argc < 2) return;
  const std::string program(name);
  const std::vector<std::string> arguments = Arguments(argc, argv);
  // Taken from the UTF-8 list, or from argv itself if that list has no second entry.
  const std::string arg = arguments.size() > 1 ? arguments[1] : argv[1];
  std::string text;
  int fd = StandardOutput, code = 0;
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
    fd = StandardError;
    code = 2;
  }
  // Only a success turns into a failure here: a refused argument keeps its code 2 even if its
  // message could not be written.
  if (const int error = WriteAll(fd, text.data(), text.size()); error != 0 && code == 0) {
    // The help or the version lost: a failure, said where it can be read.
    const std::string message =
        program + ": cannot write the output: " + std::strerror(error) + "\n";
    WriteAll(StandardError, message.data(), message.size());
    std::exit(1);
  }
  std::exit(code);
}

}  // namespace runtime
