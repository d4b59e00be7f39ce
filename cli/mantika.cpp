// mantika: the conversions, the analysis and the inspection of the window programs on the
// command line; its options and input lines here, the work of each input in commands.
#include <unistd.h>

#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "arguments.h"
#include "command_table.h"
#include "commands.h"
#include "console_programs.h"
#include "decimal_text.h"
#include "line_io.h"
#include "posix_runtime.h"

namespace mantika {
namespace {

// Writes text to an output descriptor, or ends mantika: quietly with 141 when the reader has
// gone, as the shell's own tools end; with a message and 1 for any other failure.
void WriteOrExit(int fd, std::string_view text) {
  const int error = runtime::WriteAll(fd, text.data(), text.size());
  if (error == 0) return;
  if (error == EPIPE) std::_Exit(141);
  const std::string message =
      std::string("mantika: cannot write the output: ") + std::strerror(error) + "\n";
  runtime::WriteAll(STDERR_FILENO, message.data(), message.size());
  std::_Exit(1);
}

// One input's exit status: check's own (0 right, 1 wrong, 2 unreadable), else 1 for an
// input that gave no value.
int RunInput(const Options& o, std::string_view input, Output& out) {
  if (o.command == Command::Check) return CheckInput(o, input, out);
  return Convert(o, input, out) ? 0 : 1;
}

// Every line of standard input, then the end; the worst status of them.
int ConvertLines(const Options& o, Output& out, Output& err) {
  int status = 0;
  LineReader lines(STDIN_FILENO);
  std::string_view line;
  while (lines.Next(line)) status = std::max(status, RunInput(o, line, out));
  if (lines.error() != 0) {
    out.Flush();
    err.Append(std::string("mantika: cannot read the input: ") + std::strerror(lines.error()));
    err.EndLine();
    return std::max(status, 1);
  }
  return status;
}

// Where the console demonstrations are: beside an installed mantika, or in the build tree.
std::string DemoPath(const std::string& name) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    self[n] = '\0';
    std::string dir(self);
    dir.erase(dir.rfind('/'));
    const std::string installed = dir + "/../libexec/mantika/" + name;
    if (access(installed.c_str(), X_OK) == 0) return installed;
  }
  return std::string(name == "machgap" ? MANTIKA_BUILD_MACHGAP_DIR : MANTIKA_BUILD_CONSOLE_DIR) +
         "/" + name;
}

// mantika demo [NAME [ARG...]]: the program replaces mantika, so its bytes and exit code are
// its own.
int Demo(int argc, char** argv) {
  if (argc == 2) {
    std::string list;
    for (const runtime::ConsoleProgram& p : runtime::ConsolePrograms) {
      list += std::string(p.name) + std::string(10 - std::strlen(p.name), ' ') + p.summary + "\n";
    }
    WriteOrExit(STDOUT_FILENO, list);
    return 0;
  }
  const std::string name = argv[2];
  bool known = false;
  for (const runtime::ConsoleProgram& p : runtime::ConsolePrograms) known |= name == p.name;
  if (!known) {
    std::cerr << "mantika: no demonstration '" << name << "' (mantika demo lists them)\n";
    return 2;
  }
  const std::string path = DemoPath(name);
  std::vector<char*> args{const_cast<char*>(name.c_str())};
  for (int i = 3; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execv(path.c_str(), args.data());
  std::cerr << "mantika: cannot start " << path << ": " << std::strerror(errno) << "\n";
  return 1;
}

int Main(int argc, char** argv) {
  runtime::IgnoreBrokenPipe();
  const std::string command = argc >= 2 ? argv[1] : "";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--" || (command == "demo" && i > 2)) break;  // a demonstration's own arguments
    if (arg == "--help" || arg == "-h") {
      const CommandEntry* entry = CommandNamed(command);
      WriteOrExit(STDOUT_FILENO, entry ? CommandHelpText(*entry) : UsageText());
      return 0;
    }
    if (arg == "--version") {
      WriteOrExit(STDOUT_FILENO, "mantika " MANTIKA_VERSION "\n");
      return 0;
    }
  }
  if (command == "demo") return Demo(argc, argv);
  ArgumentDefaults defaults;
  defaults.mark = DecimalMarkFromSeparator(QLocale::system().decimalPoint().toStdU32String());
  if (QLocale::system().language() == QLocale::Russian) defaults.language = Language::Russian;
  defaults.seed = std::random_device{}();
  const std::variant<Options, UsageError> parsed =
      ParseArguments(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), defaults);
  if (const UsageError* e = std::get_if<UsageError>(&parsed)) {
    std::cerr << "mantika: " << e->message << " (mantika --help shows the usage)\n";
    return 2;
  }
  const Options& options = std::get<Options>(parsed);
  int status = 0;
  Output out(STDOUT_FILENO);
  Output err(STDERR_FILENO);
  if (options.command == Command::Exercise) {
    WriteWorksheet(options, out);
  } else if (options.inputs.empty()) {
    status = ConvertLines(options, out, err);
  } else {
    for (const auto& input : options.inputs) {
      status = std::max(
          status, input == "-" ? ConvertLines(options, out, err) : RunInput(options, input, out));
    }
  }
  out.Flush();
  return status;
}

}  // namespace
}  // namespace mantika

int main(int argc, char** argv) { return mantika::Main(argc, argv); }
