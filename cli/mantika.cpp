// mantika: the conversions, the analysis and the inspection of the window programs on the
// command line; its options and input lines here, the work of each input in commands.
#include <unistd.h>

#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands.h"
#include "console_programs.h"
#include "decimal_text.h"
#include "line_io.h"
#include "posix_runtime.h"
#include "text.h"
#include "type_names.h"

namespace mantika {
namespace {

const char* const Usage =
    "usage:\n"
    "    mantika to-hex  --type TYPE [--mark C] [TEXT...]\n"
    "    mantika to-dec  --type TYPE [--mark C] [--fit] [HEX...]\n"
    "    mantika analyse --type single|double|extended [--json] [HEX...]\n"
    "    mantika inspect [--type TYPE|all|every] [--mark C] [--hex] [--digits N] [--json] "
    "[INPUT...]\n"
    "    mantika explain [--type TYPE|all|every] [--mark C] [--hex] [--lang en|ru] [--json] "
    "[INPUT...]\n"
    "    mantika demo [NAME]\n"
    "    mantika --version\n"
    "TYPE is single, double or extended, the windows' types, or half, bfloat16, quad, e5m2\n"
    "or e4m3, read correctly rounded (-t for short); all is the windows' three, every all\n"
    "eight. With no operand, or the operand -, each line of standard input is one input.\n"
    "inspect shows what the bytes of a value really hold: fields and class, the exact value,\n"
    "its neighbours, the shortest text and, for typed numbers, how the reading rounded them.\n"
    "explain converts a decimal number by hand, step by step (single unless --type says\n"
    "otherwise), or with --hex takes bytes apart. demo runs one of the console\n"
    "demonstrations, or lists them.\n"
    "Each command answers --help with its own options and an example; man mantika\n"
    "documents them all, with the exit codes and the JSON keys.\n";

// Each command's own --help: usage, options, one example.
struct CommandHelp {
  const char* name;
  const char* text;
};
const CommandHelp CommandHelps[] = {
    {"to-hex",
     "usage: mantika to-hex --type TYPE [--mark C] [TEXT...]\n"
     "Reads decimal texts as the windows read them and writes the bytes of TYPE, most\n"
     "significant first, or the window's error text.\n"
     "  -t, --type TYPE  single, double or extended; or half, bfloat16, quad, e5m2, e4m3\n"
     "                   (read correctly rounded)\n"
     "  --mark C         the decimal mark (default: the locale's)\n"
     "With no TEXT, or the operand -, each line of standard input is one text.\n"
     "example: mantika to-hex --type double --mark . 0.1   gives 3F B9 99 99 99 99 99 9A\n"},
    {"to-dec",
     "usage: mantika to-dec --type TYPE [--mark C] [--fit] [HEX...]\n"
     "Reads hex byte texts, most significant byte first, blanks allowed, and writes the\n"
     "decimal text the windows show for them (for the types without a window, the shortest\n"
     "text that reads back to them).\n"
     "  -t, --type TYPE  single, double or extended; or half, bfloat16, quad, e5m2, e4m3\n"
     "  --mark C         the decimal mark (default: the locale's)\n"
     "  --fit            pad a short text with zeros on the left or cut a long one, as the\n"
     "                   window does after Yes (else a wrong length is an error)\n"
     "example: mantika to-dec --type single --mark . 3F C0 00 00   gives 1.5\n"},
    {"analyse",
     "usage: mantika analyse --type TYPE [--json] [HEX...]\n"
     "Takes the bytes apart as the analysis panel of Mantika_mini does: bit numbers, fields,\n"
     "class, sign, unbiased exponent, full mantissa, binary form.\n"
     "  -t, --type TYPE  single, double or extended; the text must have its exact length\n"
     "  --json           one JSON object per input: the panel's texts and the fields\n"
     "example: mantika analyse --type single 3DCCCCCD\n"},
    {"inspect",
     "usage: mantika inspect [--type TYPE|all] [--mark C] [--hex] [--digits N] [--json] "
     "[INPUT...]\n"
     "Shows what the bytes of a value really hold: fields and class, the exact value, its\n"
     "neighbours, the ulp, the shortest text and, for a typed number, how the windows'\n"
     "reading rounded it.\n"
     "  -t, --type TYPE  single, double, extended, half, bfloat16, quad, e5m2, e4m3; all\n"
     "                   (the default: the first three) or every (all eight)\n"
     "  --mark C         the decimal mark (default: the locale's)\n"
     "  --hex            the inputs are hex byte texts (an optional 0x in front); their\n"
     "                   length gives the type unless --type does\n"
     "  --digits N       significant digits of exact values in the text output (40; 0: all)\n"
     "  --json           one JSON object per value, every digit\n"
     "example: mantika inspect --type double --mark . 0.1\n"},
    {"explain",
     "usage: mantika explain [--type TYPE|all] [--mark C] [--hex] [--lang en|ru] [--json] "
     "[INPUT...]\n"
     "Converts a decimal number into a type by hand, step by step, or with --hex takes the\n"
     "bytes apart and puts the value together again.\n"
     "  -t, --type TYPE  single (the default), double, extended, half, bfloat16, quad, e5m2,\n"
     "                   e4m3; all (the first three) or every (all eight)\n"
     "  --mark C         the decimal mark (default: the locale's)\n"
     "  --hex            the inputs are hex byte texts\n"
     "  --lang en|ru     the language of the steps (default: the locale's)\n"
     "  --json           the steps as one JSON object per type\n"
     "example: mantika explain --mark . 0.1\n"},
    {"demo",
     "usage: mantika demo [NAME [ARG...]]\n"
     "Without NAME, lists the console demonstrations; with NAME, runs it in place of\n"
     "mantika (its output and exit code are its own).\n"
     "example: mantika demo limits_e\n"},
};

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

// The command nearest to a mistyped one: at most two letters changed, added or left out.
std::optional<std::string> NearestCommand(const std::string& typed) {
  std::optional<std::string> nearest;
  std::size_t best = 3;
  for (const CommandHelp& c : CommandHelps) {
    const std::string name = c.name;
    std::vector<std::size_t> row(name.size() + 1);
    for (std::size_t j = 0; j <= name.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= typed.size(); ++i) {
      std::size_t diagonal = row[0];
      row[0] = i;
      for (std::size_t j = 1; j <= name.size(); ++j) {
        const std::size_t above = row[j];
        row[j] = std::min(
            {row[j] + 1, row[j - 1] + 1, diagonal + (typed[i - 1] == name[j - 1] ? 0 : 1)});
        diagonal = above;
      }
    }
    if (row[name.size()] < best) {
      best = row[name.size()];
      nearest = name;
    }
  }
  return nearest;
}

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
    const std::optional<std::string> nearest = NearestCommand(command);
    throw UsageError{"unknown command '" + command + "'" +
                     (nearest ? " (did you mean " + *nearest + "?)" : "")};
  }
  const bool inspect = options.command == Command::Inspect;
  const bool explain = options.command == Command::Explain;
  options.mark = DecimalMarkFromSeparator(QLocale::system().decimalPoint().toStdU32String());
  if (QLocale::system().language() == QLocale::Russian) options.language = Language::Russian;
  options.digits = 40;
  bool operandsOnly = false, kindGiven = false;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    const bool shortType = arg.size() > 2 && arg.compare(0, 2, "-t") == 0;  // -tsingle
    if (operandsOnly || arg == "-" || arg.size() < 2 || arg[0] != '-' ||
        (arg[1] != '-' && arg != "-t" && arg != "-h" && !shortType)) {
      options.inputs.push_back(arg);  // "-2,5" is an operand, not an option
      continue;
    }
    // An option's value after it, after "=" (--type=single), or joined to -t.
    std::optional<std::string> joined;
    if (shortType) {
      joined = arg.substr(2);
      arg = "-t";
    } else if (const std::size_t equals = arg.find('=');
               arg[1] == '-' && equals != std::string::npos) {
      joined = arg.substr(equals + 1);
      arg.erase(equals);
    }
    auto value = [&]() -> std::string {
      if (joined) return *std::exchange(joined, std::nullopt);
      if (i + 1 >= argc) throw UsageError{arg + " needs a value"};
      return argv[++i];
    };
    if (arg == "--") {
      operandsOnly = true;
    } else if (arg == "--type" || arg == "-t") {
      const std::string type = Lower(value());
      options.kind = KindNamed(type);
      const bool analyse = options.command == Command::Analyse;
      if (analyse && options.kind && !IsX87(*options.kind)) {
        throw UsageError{AnalyseTakesX87Only};
      }
      if (!options.kind && !((inspect || explain) && (type == "all" || type == "every"))) {
        throw UsageError{analyse ? "--type must be " + TypeNameList(0, X87KindCount - 1, " or ")
                         : inspect || explain
                             ? "--type must be " + TypeNameList(0, RealKindCount - 1, ", ") +
                                   ", all or every"
                             : "--type must be " + TypeNameList(0, RealKindCount - 1, " or ")};
      }
      options.everyKind = !options.kind;
      options.everyFormat = type == "every";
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
      if (n.empty() || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos) {
        throw UsageError{"--digits needs a whole number from 0 (every digit) to 999999"};
      }
      options.digits = std::stoi(n);
    } else {
      throw UsageError{"unknown option " + arg + " for " + command};
    }
    // A value given with "=" to an option that takes none.
    if (joined) throw UsageError{arg + " takes no value"};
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
      std::string_view text = Usage;
      for (const CommandHelp& c : CommandHelps) {
        if (command == c.name) text = c.text;
      }
      WriteOrExit(STDOUT_FILENO, text);
      return 0;
    }
    if (arg == "--version") {
      WriteOrExit(STDOUT_FILENO, "mantika " MANTIKA_VERSION "\n");
      return 0;
    }
  }
  if (command == "demo") return Demo(argc, argv);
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
