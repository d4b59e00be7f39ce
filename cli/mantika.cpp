// mantika: the converter and the analysis of the window programs on the command line.
#include <unistd.h>

#include <QLocale>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "analysis.h"
#include "console_programs.h"
#include "conversions.h"
#include "decimal_text.h"
#include "errors.h"
#include "hex_codec.h"
#include "hex_line.h"
#include "inspection.h"
#include "inspection_output.h"
#include "line_io.h"
#include "module_values.h"
#include "view_output.h"

namespace mantika {
namespace {

const char* const Usage =
    "usage:\n"
    "    mantika to-hex  --type TYPE [--mark C] [TEXT...]\n"
    "    mantika to-dec  --type TYPE [--mark C] [--fit] [HEX...]\n"
    "    mantika analyse --type TYPE [--json] [HEX...]\n"
    "    mantika inspect [--type TYPE|all] [--mark C] [--hex] [--digits N] [--json] [INPUT...]\n"
    "    mantika demo [NAME]\n"
    "    mantika --version\n"
    "TYPE is single, double or extended (-t for short). With no operand, or the operand -,\n"
    "each line of standard input is one input. inspect shows what the bytes of a value\n"
    "really hold: fields and class, the exact value, its neighbours, the shortest text and,\n"
    "for typed numbers, how the windows' reading rounded them. demo runs one of the console\n"
    "demonstrations, or lists them.\n";

struct UsageError {
  std::string message;
};

enum class Command { ToHex, ToDec, Analyse, Inspect };

struct Options {
  Command command = Command::ToHex;
  std::optional<RealKind> kind;  // none: every type (inspect only)
  char32_t mark = U'.';
  bool fit = false;
  bool json = false;
  bool hex = false;
  int digits = 0;
  std::vector<std::string> inputs;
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
  } else {
    throw UsageError{"unknown command '" + command + "'"};
  }
  const bool inspect = options.command == Command::Inspect;
  options.mark = DecimalMarkFromSeparator(QLocale::system().decimalPoint().toStdU32String());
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
      if (!options.kind && !(inspect && type == "all")) {
        throw UsageError{inspect ? "--type must be single, double, extended or all"
                                 : "--type must be single, double or extended"};
      }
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
    } else if (arg == "--json" && (options.command == Command::Analyse || inspect)) {
      options.json = true;
    } else if (arg == "--hex" && inspect) {
      options.hex = true;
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
  if (!kindGiven && !inspect) throw UsageError{"--type is required"};
  return options;
}

std::string ErrorLine(const Exception& e) { return "error: " + ToUtf8(ErrorBoxText(e.Message())); }

// An input as an error line may show it: control characters escaped, and no more than its
// first 40 characters. The input is valid UTF-8.
std::string EchoText(std::string_view utf8) {
  constexpr int Shown = 40;
  std::string echo;
  char32_t ch;
  std::size_t i = 0;
  for (int count = 0; i < utf8.size() && count < Shown; ++count) {
    const std::size_t from = i;
    DecodeUtf8(utf8, i, ch);
    if (ch < 0x20 || ch == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(ch));
      echo += escaped;
    } else {
      echo.append(utf8.substr(from, i - from));
    }
  }
  if (i < utf8.size()) echo += "…";
  return echo;
}

void ErrorOutput(const Options& o, Output& out, const std::string& problem) {
  if (o.json) {
    out.Append("{\"error\": " + JsonString(problem) + "}");
  } else {
    out.Append("error: " + problem);
  }
  out.EndLine();
}

// Rejected texts and overflows are reported without raising anything, so that they cost no
// more than the texts that are accepted.
bool ToHex(const Options& o, std::string_view input, Output& out) {
  const RealKind kind = *o.kind;
  const std::optional<long double> value = ReadDecimalText(input, o.mark);
  if (!value) {
    // The window's message, with the input as an error line may show it.
    out.Append("error: '" + EchoText(input) + "' is not a valid floating point value.");
  } else if (OverflowsKind(kind, *value)) {
    out.Append(ErrorLine(EOverflow()));
  } else {
    StoreValue(kind, *value);
    out.Append(ImageToHexAscii(kind, ValueImage(kind)));
  }
  out.EndLine();
  return value && !OverflowsKind(kind, *value);
}

// "3 bytes given, single takes 4" for a hex text of the wrong length.
std::string LengthProblem(RealKind kind, std::size_t digits) {
  const std::string given =
      digits % 2 == 0 ? std::to_string(digits / 2) + (digits == 2 ? " byte" : " bytes")
                      : std::to_string(digits) + (digits == 1 ? " hex digit" : " hex digits");
  const std::string takes = digits % 2 == 0 ? std::to_string(ByteSize(kind))
                                            : std::to_string(2 * ByteSize(kind)) + " hex digits";
  return given + " given, " + RealTypeName[kind] + " takes " + takes;
}

// "bad hex character 'G'", naming every one.
std::string BadCharacterProblem(const std::vector<char32_t>& bad) {
  std::string text = bad.size() == 1 ? "bad hex character " : "bad hex characters ";
  for (std::size_t i = 0; i < bad.size(); ++i) {
    text += (i > 0 ? ", '" : "'") + EchoText(ToUtf8(Text(1, bad[i]))) + "'";
  }
  return text;
}

// The way back as the windows take it, with --fit as the answer to the length question;
// refused lengths and bad characters are errors. Gives false when the input gave no value.
bool ToDecimal(const Options& o, const HexLine& line, Output& out) {
  const RealKind kind = *o.kind;
  const HexLengthFit fit = FitHexLength(line.head, ByteSize(kind));
  if (fit.question && !o.fit) {
    ErrorOutput(o, out,
                LengthProblem(kind, line.count) + " (--fit pads or cuts as the window does)");
    return false;
  }
  const HexBytes bytes = HexTextToBytes(kind, fit.fitted);
  if (!bytes.badCharacters.empty()) {
    ErrorOutput(o, out, BadCharacterProblem(bytes.badCharacters));
    return false;
  }
  try {
    out.Append(ToUtf8(ImageToDecimalText(kind, bytes.image, o.mark)));
  } catch (const Exception& e) {
    out.Append(ErrorLine(e));
    out.EndLine();
    return false;
  }
  out.EndLine();
  return true;
}

// The analysis of a hex byte text of exactly the type's length, without questions.
bool Analyse(const Options& o, const HexLine& line, Output& out) {
  const RealKind kind = *o.kind;
  const std::size_t need = 2 * static_cast<std::size_t>(ByteSize(kind));
  if (line.firstBad) {
    ErrorOutput(o, out, "'" + EchoText(ToUtf8(Text(1, *line.firstBad))) + "' is not a hex digit");
    return false;
  }
  if (line.count != need) {
    ErrorOutput(o, out,
                std::string(RealTypeName[kind]) + " needs " + std::to_string(need) +
                    " hex digits, not " + std::to_string(line.count));
    return false;
  }
  const ByteImage image = HexTextToBytes(kind, line.head).image;
  const AnalysisView view = AnalyseImage(kind, image);
  if (o.json) {
    // The panel's texts, and beside them the fields as typed values.
    std::string keys = FieldKeys(InspectFields(kind, image));
    keys.resize(keys.size() - 2);
    out.Append("{\"panel\": " + AnalysisJson(view) + ", " + keys + "}");
    out.EndLine();
  } else {
    out.Append(AnalysisLines(view));
  }
  return true;
}

void InspectError(const Options& o, std::string_view input, std::optional<RealKind> kind,
                  const std::string& problem, Output& out) {
  if (o.json) {
    out.Append(
        InspectionErrorJson(std::string(input), kind ? RealTypeName[*kind] : nullptr, problem));
  } else {
    out.Append("error: " + problem);
  }
  out.EndLine();
}

void InspectOutput(const Options& o, std::string_view input, const Inspection& in, Output& out) {
  if (o.json) {
    out.Append(InspectionJson(std::string(input), in));
    out.EndLine();
  } else {
    out.Append(InspectionLines(std::string(input), in, o.digits));
    out.EndLine();
  }
}

// The type of a hex text: the one asked for, or the one whose length it has.
std::optional<RealKind> HexKind(const Options& o, const HexLine& line) {
  if (o.kind) return o.kind;
  for (int k = 0; k < RealKindCount; ++k) {
    if (line.count == 2 * static_cast<std::size_t>(ByteSize(static_cast<RealKind>(k)))) {
      return static_cast<RealKind>(k);
    }
  }
  return std::nullopt;
}

bool Inspect(const Options& o, std::string_view input, const std::optional<HexLine>& hex,
             Output& out) {
  if (o.hex) {
    const std::optional<RealKind> kind = HexKind(o, *hex);
    if (!kind) {
      InspectError(
          o, input, kind,
          std::to_string(hex->count) + " hex digits given; single takes 8, double 16, extended 20",
          out);
      return false;
    }
    if (hex->count != 2 * static_cast<std::size_t>(ByteSize(*kind))) {
      InspectError(o, input, kind, LengthProblem(*kind, hex->count), out);
      return false;
    }
    const HexBytes bytes = HexTextToBytes(*kind, hex->head);
    if (!bytes.badCharacters.empty()) {
      InspectError(o, input, kind, BadCharacterProblem(bytes.badCharacters), out);
      return false;
    }
    InspectOutput(o, input, InspectImage(*kind, bytes.image, o.mark), out);
    return true;
  }
  bool good = true;
  for (int k = 0; k < RealKindCount; ++k) {
    const auto kind = static_cast<RealKind>(k);
    if (o.kind && *o.kind != kind) continue;
    const TypedInspection typed = InspectTyped(kind, input, o.mark);
    if (typed.inspection) {
      InspectOutput(o, input, *typed.inspection, out);
      continue;
    }
    good = false;
    InspectError(o, input, kind,
                 typed.overflow ? ToUtf8(ErrorBoxText(EOverflow().Message()))
                                : "'" + EchoText(input) + "' is not a valid floating point value.",
                 out);
  }
  return good;
}

// One input; gives false when it did not give a value.
bool Convert(const Options& o, std::string_view input, Output& out) {
  std::optional<HexLine> hex;
  const bool textInput = o.command == Command::ToHex || (o.command == Command::Inspect && !o.hex);
  const std::size_t head = 2 * MaxByteSize + 1;
  const bool valid = textInput ? IsUtf8(input) : (hex = ReadHexLine(input, head)).has_value();
  if (!valid) {
    if (o.command == Command::Inspect) {
      InspectError(o, "", o.kind, "the input is not valid UTF-8", out);
    } else {
      ErrorOutput(o, out, "the input is not valid UTF-8");
    }
    return false;
  }
  switch (o.command) {
    case Command::ToHex:
      return ToHex(o, input, out);
    case Command::ToDec:
      return ToDecimal(o, *hex, out);
    case Command::Analyse:
      return Analyse(o, *hex, out);
    case Command::Inspect:
      break;
  }
  return Inspect(o, input, hex, out);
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
