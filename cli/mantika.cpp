// mantika: the conversions, the analysis and the inspection of the window programs on the
// command line; its options and input lines here, the work of each input in commands.
#include <unistd.h>

#include <QLocale>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "console_programs.h"
#include "decimal_text.h"
#include "line_io.h"
#include "text.h"

namespace mantika {
namespace {

const char* const Usage =
    "usage:\n"
    "    mantika to-hex  --type TYPE [--mark C] [TEXT...]\n"
    "    mantika to-dec  --type TYPE [--mark C] [--fit] [HEX...]\n"
    "    mantika analyse --type TYPE [--json] [HEX...]\n"
    "    mantika inspect [--type TYPE|all] [--mark C] [--hex] [--digits N] [--json] [INPUT...]\n"
    "    mantika explain [--type TYPE|all] [--mark C] [--hex] [--lang en|ru] [--json] [INPUT...]\n"
    "    mantika demo [NAME]\n"
    "    mantika --version\n"
    "TYPE is single, double or extended (-t for short). With no operand, or the operand -,\n"
    "each line of standard input is one input. inspect shows what the bytes of a value\n"
    "really hold: fields and class, the exact value, its neighbours, the shortest text and,\n"
    "for typed numbers, how the windows' reading rounded them. explain converts a decimal\n"
    "number by hand, step by step (single unless --type says otherwise), or with --hex takes\n"
    "bytes apart. demo runs one of the console demonstrations, or lists them.\n";

struct UsageError {
  std::string message;
};

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A mark that could be taken for part of a number would make texts ambiguous.
bool AmbiguousMark(char32_t mark) {
  return (mark >= U'0' && mark <= U'9') || mark == U'E' || mark == U'e' || mark == U'+' ||
         mark == U'-' || mark == U' ';
}

Options Parse(int argc, char** argv) {
  Options options;
  if (argc < 2) throw UsageError{"no command given"};
  const std::string command = argv[1];
  if (command == "to-hex") {
    options.command = Command::ToHex;
  } else if (command == "to-dec") {
    options.command = Command::ToDec;
  } else if (command == "analyse") {
    options.command = Command::Analyse;
  } else if (command == "inspect") {
    options.command = Command::Inspect;
  } else if (command == "explain") {
    options.command = Command::Explain;
  } else {
    throw UsageError{"unknown command '" + command + "'"};
  }
  const bool inspect = options.command == Command::Inspect;
  const bool explain = options.command == Command::Explain;
  options.mark = DecimalMarkFromSeparator(QLocale::system().decimalPoint().toStdU32String());
  if (QLocale::system().language() == QLocale::Russian) options.language = Language::Russian;
  bool operandsOnly = false, kindGiven = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (operandsOnly || arg == "-" || arg.size() < 2 || arg[0] != '-' ||
        (arg[1] != '-' && arg != "-t" && arg != "-h")) {
      options.inputs.push_back(arg);  // "-2,5" is an operand, not an option
      continue;
    }
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw UsageError{arg + " needs a value"};
      return argv[++i];
    };
    if (arg == "--") {
      operandsOnly = true;
    } else if (arg == "--type" || arg == "-t") {
      const std::string type = Lower(value());
      options.kind.reset();
      for (int k = 0; k < RealKindCount; ++k) {
        if (type == RealTypeName[k]) options.kind = static_cast<RealKind>(k);
      }
      if (!options.kind && !((inspect || explain) && type == "all")) {
        throw UsageError{inspect || explain ? "--type must be single, double, extended or all"
                                            : "--type must be single, double or extended"};
      }
      options.everyKind = !options.kind;
      kindGiven = true;
    } else if (arg == "--mark" && options.command != Command::Analyse) {
      Text mark;
      if (!FromUtf8(value(), mark) || mark.size() != 1) {
        throw UsageError{"--mark needs exactly one character"};
      }
      if (AmbiguousMark(mark[0])) {
        throw UsageError{"--mark cannot be a digit, E, e, +, - or a blank"};
      }
      options.mark = mark[0];
    } else if (arg == "--fit" && options.command == Command::ToDec) {
      options.fit = true;
    } else if (arg == "--json" && (options.command == Command::Analyse || inspect || explain)) {
      options.json = true;
    } else if (arg == "--hex" && (inspect || explain)) {
      options.hex = true;
    } else if (arg == "--lang" && explain) {
      const std::string language = Lower(value());
      if (language != "en" && language != "ru") throw UsageError{"--lang must be en or ru"};
      options.language = language == "ru" ? Language::Russian : Language::English;
    } else if (arg == "--digits" && inspect) {
      const std::string n = value();
      if (n.empty() || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(n) < 1) {
        throw UsageError{"--digits needs a whole number from 1"};
      }
      options.digits = std::stoi(n);
    } else {
      throw UsageError{"unknown option " + arg + " for " + command};
    }
  }
  if (!kindGiven && !inspect && !explain) throw UsageError{"--type is required"};
  return options;
}

// Every line of standard input, then the end.
bool ConvertLines(const Options& o, Output& out, Output& err) {
  bool allGood = true;
  LineReader lines(STDIN_FILENO);
  std::string_view line;
  while (lines.Next(line)) allGood &= Convert(o, line, out);
  if (lines.error() != 0) {
    out.Flush();
    err.Append(std::string("mantika: cannot read the input: ") + std::strerror(lines.error()));
    err.EndLine();
    return false;
  }
  return allGood;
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
    std::cout << list;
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
  std::cout.flush();
  execv(path.c_str(), args.data());
  std::cerr << "mantika: cannot start " << path << ": " << std::strerror(errno) << "\n";
  return 1;
}

int Main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "demo") return Demo(argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return 0;
    }
    if (arg == "--version") {
      std::cout << "mantika " MANTIKA_VERSION "\n";
      return 0;
    }
  }
  Options options;
  try {
    options = Parse(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "mantika: " << e.message << " (mantika --help shows the usage)\n";
    return 2;
  }
  bool allGood = true;
  Output out(STDOUT_FILENO);
  Output err(STDERR_FILENO);
  if (options.inputs.empty()) {
    allGood = ConvertLines(options, out, err);
  } else {
    for (const auto& input : options.inputs) {
      allGood &= input == "-" ? ConvertLines(options, out, err) : Convert(options, input, out);
    }
  }
  out.Flush();
  return allGood ? 0 : 1;
}

}  // namespace
}  // namespace mantika

int main(int argc, char** argv) { return mantika::Main(argc, argv); }
