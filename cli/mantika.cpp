// mantika: the conversions, the analysis and the inspection of the window programs on the
// command line; its options and input lines here, the work of each input in commands.
#include <algorithm>
#include <cerrno>
#include <cstring>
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
#include "exercise.h"
#include "line_io.h"
#include "system.h"
#include "text.h"
#include "user_locale.h"

namespace mantika {
namespace {

// A message on standard error, through the run-time, so that a console shows its characters
// on Windows too; nothing more can be done when it is lost.
void Complain(const std::string& message) {
  runtime::WriteAll(runtime::StandardError, message.data(), message.size());
}

// Writes text to an output descriptor, or ends mantika: quietly with 141 when the reader has
// gone, as the shell's own tools end (on Windows too, where no signal ends it); with a
// message and 1 for any other failure.
void WriteOrExit(int fd, std::string_view text) {
  const int error = runtime::WriteAll(fd, text.data(), text.size());
  if (error == 0) return;
  if (error == EPIPE) std::_Exit(141);
  Complain(std::string("mantika: cannot write the output: ") + std::strerror(error) + "\n");
  std::_Exit(1);
}

// One input's exit status: check's own (0 right, 1 wrong, 2 unreadable), else 1 for an
// input that gave no value.
int RunInput(const Options& o, std::string_view input, Output& out) {
  return RunCommand(o, input, out);
}

// Every line of standard input, then the end; the worst status of them.
int ConvertLines(const Options& o, Output& out, Output& err) {
  int status = 0;
  // A person at a terminal sees why nothing happens: the inputs are awaited, one a line.
  if (runtime::IsTerminal(runtime::StandardInput)) {
    Complain(std::string("mantika ") + std::string(EntryOf(o.command).name) +
             ": reading inputs from the terminal, one a line; " + runtime::EndOfInputKeys +
             " ends\n");
  }
  LineReader lines(runtime::StandardInput);
  std::string_view line;
  // The command's row looked up once, not for every line.
  const CommandHandler run = EntryOf(o.command).run;
  while (lines.Next(line)) status = std::max(status, run(o, line, out));
  if (lines.error() != 0) {
    out.Flush();
    err.Append(std::string("mantika: cannot read the input: ") + std::strerror(lines.error()));
    err.EndLine();
    return std::max(status, 1);
  }
  return status;
}

// quantize's numbers: the operands, or every line of standard input; blocks run across
// lines, so they are read whole before the first block.
int Quantize(const Options& o, Output& out, Output& err) {
  std::string numbers;
  for (const std::string& input : o.inputs) numbers += input + "\n";
  if (o.inputs.empty()) {
    if (runtime::IsTerminal(runtime::StandardInput)) {
      Complain(std::string("mantika quantize: reading numbers from the terminal; ") +
               runtime::EndOfInputKeys + " ends\n");
    }
    LineReader lines(runtime::StandardInput);
    std::string_view line;
    while (lines.Next(line)) numbers.append(line).append("\n");
    if (lines.error() != 0) {
      err.Append(std::string("mantika: cannot read the input: ") + std::strerror(lines.error()));
      err.EndLine();
      return 1;
    }
  }
  return RunCommand(o, numbers, out);
}

// exercise --students: the names, a line each, from the file or standard input ("-"); blank
// lines left out. False, said on standard error, where the file cannot be read or names no
// one.
bool ReadStudents(Options& o, Output& err) {
  const std::string& path = *o.studentsFile;
  const bool standardInput = path == "-";
  const int fd = standardInput ? runtime::StandardInput : runtime::OpenForReading(path);
  const auto fail = [&](const std::string& why) {
    err.Append("mantika: cannot read the students from " +
               (standardInput ? "standard input" : path) + ": " + why);
    err.EndLine();
    return false;
  };
  if (fd < 0) return fail(std::strerror(errno));
  LineReader lines(fd);
  std::string_view line;
  int number = 0;
  std::string bad;
  while (lines.Next(line)) {
    ++number;
    if (!IsUtf8(line)) {
      if (bad.empty()) bad = "line " + std::to_string(number) + " is not UTF-8";
      continue;
    }
    if (!StudentName(line).empty()) o.students.emplace_back(line);
  }
  const int error = lines.error();
  if (!standardInput) runtime::CloseFile(fd);
  if (error != 0) return fail(std::strerror(error));
  if (!bad.empty()) return fail(bad);
  if (o.students.empty()) return fail("it names no one");
  return true;
}

// exercise --export -o PATH: the document into the file PATH, or into the folder PATH one
// file a set. A file that cannot be written is said on standard error, exit status 1.
int Export(const Options& o, Output& err) {
  const std::string& path = *o.outputPath;
  const auto write = [&](const std::string& file, const auto& fill) {
    const int fd = runtime::CreateForWriting(file);
    if (fd < 0) {
      err.Append("mantika: cannot write " + file + ": " + std::strerror(errno));
      err.EndLine();
      return false;
    }
    {
      Output out(fd);
      fill(out);
      out.Flush();
    }
    runtime::CloseFile(fd);
    return true;
  };
  if (!runtime::IsDirectory(path)) {
    return write(path, [&](Output& out) { RunCommand(o, "", out); }) ? 0 : 1;
  }
  const char separator = path.back() == '/' || path.back() == '\\' ? '\0' : '/';
  for (const ExportFile& file : ExerciseExportFiles(o)) {
    const std::string at = path + (separator ? std::string(1, separator) : "") + file.name;
    if (!write(at, [&](Output& out) { out.Append(file.text); })) return 1;
  }
  return 0;
}

// results: the codes, a line each, from the files named or standard input.
int Results(const Options& o, Output& out, Output& err) {
  std::string codes;
  const auto read = [&](int fd, const std::string& name) {
    LineReader lines(fd);
    std::string_view line;
    while (lines.Next(line)) codes.append(line).append("\n");
    if (lines.error() == 0) return true;
    err.Append("mantika: cannot read " + name + ": " + std::strerror(lines.error()));
    err.EndLine();
    return false;
  };
  if (o.inputs.empty() || (o.inputs.size() == 1 && o.inputs[0] == "-")) {
    if (!read(runtime::StandardInput, "the input")) return 1;
  }
  for (const std::string& path : o.inputs) {
    if (path == "-") continue;
    const int fd = runtime::OpenForReading(path);
    if (fd < 0) {
      err.Append("mantika: cannot read " + path + ": " + std::strerror(errno));
      err.EndLine();
      return 1;
    }
    const bool whole = read(fd, path);
    runtime::CloseFile(fd);
    if (!whole) return 1;
  }
  return RunCommand(o, codes, out);
}

// Where the console demonstrations are: beside an installed mantika, or in the build tree.
std::string DemoPath(const std::string& name) {
  const std::string file = name + std::string(runtime::ExecutableSuffix);
  const std::string self = runtime::ProgramPath();
  if (const std::size_t slash = self.find_last_of("/\\"); slash != std::string::npos) {
    const std::string installed =
        self.substr(0, slash + 1) + std::string(runtime::CompanionDirectory) + file;
    if (runtime::IsProgramFile(installed)) return installed;
  }
  return std::string(name == "machgap" ? MANTIKA_BUILD_MACHGAP_DIR : MANTIKA_BUILD_CONSOLE_DIR) +
         "/" + file;
}

// mantika demo [NAME [ARG...]]: the program runs in mantika's place, so its bytes and exit
// code are its own.
int Demo(const std::vector<std::string>& args) {
  if (args.size() == 2) {
    std::string list;
    for (const runtime::ConsoleProgram& p : runtime::ConsolePrograms) {
      list += std::string(p.name) + std::string(10 - std::strlen(p.name), ' ') + p.summary + "\n";
    }
    WriteOrExit(runtime::StandardOutput, list);
    return 0;
  }
  const std::string& name = args[2];
  bool known = false;
  for (const runtime::ConsoleProgram& p : runtime::ConsolePrograms) known |= name == p.name;
  if (!known) {
    Complain("mantika: no demonstration '" + name + "' (mantika demo lists them)\n");
    return 2;
  }
  const std::string path = DemoPath(name);
  std::vector<std::string> programArgs{name};
  programArgs.insert(programArgs.end(), args.begin() + 3, args.end());
  const runtime::Ran ran = runtime::RunInPlace(path, programArgs);
  if (ran.error == 0) return ran.exitCode;
  Complain("mantika: cannot start " + path + ": " + std::strerror(ran.error) + "\n");
  return 1;
}

int Main(int argc, char** argv) {
  runtime::StartProcess();
  const std::vector<std::string> args = runtime::Arguments(argc, argv);
  const std::string command = args.size() >= 2 ? args[1] : "";
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--" || (command == "demo" && i > 2)) break;  // a demonstration's own arguments
    if (arg == "--help" || arg == "-h") {
      const CommandEntry* entry = CommandNamed(command);
      WriteOrExit(runtime::StandardOutput, entry ? CommandHelpText(*entry) : UsageText());
      return 0;
    }
    if (arg == "--version") {
      WriteOrExit(runtime::StandardOutput, "mantika " MANTIKA_VERSION "\n");
      return 0;
    }
  }
  if (command == "demo") return Demo(args);
  if (command == "help") {
    // mantika help [COMMAND], as mantika --help and mantika COMMAND --help.
    if (args.size() == 2) {
      WriteOrExit(runtime::StandardOutput, UsageText());
      return 0;
    }
    const CommandEntry* entry = CommandNamed(args[2]);
    if (args.size() > 3 || !entry) {
      Complain("mantika: " +
               (entry ? std::string("help takes one command") : UnknownCommandMessage(args[2])) +
               " (mantika help lists them)\n");
      return 2;
    }
    WriteOrExit(runtime::StandardOutput, CommandHelpText(*entry));
    return 0;
  }
  ArgumentDefaults defaults;
  const UserLocale locale = SystemLocale();
  defaults.mark = DecimalMarkFromSeparator(locale.decimalSeparator);
  if (locale.language == "ru") defaults.language = Language::Russian;
  defaults.seed = std::random_device{}();
  const std::variant<Options, UsageError> parsed = ParseArguments(
      std::vector<std::string>(args.begin() + std::min<std::size_t>(args.size(), 1), args.end()),
      defaults);
  if (const UsageError* e = std::get_if<UsageError>(&parsed)) {
    Complain("mantika: " + e->message + " (mantika --help shows the usage)\n");
    return 2;
  }
  Options options = std::get<Options>(parsed);
  int status = 0;
  Output out(runtime::StandardOutput);
  Output err(runtime::StandardError);
  if (options.command == Command::Exercise) {
    if (options.studentsFile && !ReadStudents(options, err)) return 1;
    if (options.outputPath) return Export(options, err);
    RunCommand(options, "", out);
  } else if (options.command == Command::Table) {
    status = RunCommand(options, "", out);
  } else if (options.command == Command::Quantize) {
    status = Quantize(options, out, err);
  } else if (options.command == Command::Results) {
    status = Results(options, out, err);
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
