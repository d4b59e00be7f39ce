// mantika: the converter and the analysis of the window programs on the command line.
#include <unistd.h>

#include <QLocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "analysis.h"
#include "conversions.h"
#include "decimal_text.h"
#include "errors.h"
#include "hex_codec.h"
#include "hex_line.h"
#include "line_io.h"
#include "module_values.h"
#include "view_output.h"

namespace mantika {
namespace {

const char* const Usage =
    "usage:\n"
    "    mantika to-hex  --type single|double|extended [--mark C] [TEXT...]\n"
    "    mantika to-dec  --type single|double|extended [--mark C] [--fit] [HEX...]\n"
    "    mantika analyse --type single|double|extended [--json] [HEX...]\n"
    "With no TEXT or HEX operand, each line of standard input is one input.\n";

struct UsageError {
  std::string message;
};

enum class Command { ToHex, ToDec, Analyse };

struct Options {
  Command command = Command::ToHex;
  RealKind kind = Single;
  bool kindGiven = false;
  char32_t mark = U'.';
  bool fit = false;
  bool json = false;
  std::vector<std::string> inputs;
};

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
  } else {
    throw UsageError{"unknown command '" + command + "'"};
  }
  options.mark = DecimalMarkFromSeparator(QLocale::system().decimalPoint().toStdU32String());
  bool operandsOnly = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (operandsOnly || arg.rfind("--", 0) != 0) {
      options.inputs.push_back(arg);  // "-2,5" is an operand, not an option
      continue;
    }
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw UsageError{arg + " needs a value"};
      return argv[++i];
    };
    if (arg == "--") {
      operandsOnly = true;
    } else if (arg == "--type") {
      const std::string type = value();
      bool found = false;
      for (int k = 0; k < RealKindCount; ++k) {
        if (type == RealTypeName[k]) {
          options.kind = static_cast<RealKind>(k);
          found = true;
        }
      }
      if (!found) throw UsageError{"--type must be single, double or extended"};
      options.kindGiven = true;
    } else if (arg == "--mark" && options.command != Command::Analyse) {
      Text mark;
      if (!FromUtf8(value(), mark) || mark.size() != 1) {
        throw UsageError{"--mark needs exactly one character"};
      }
      options.mark = mark[0];
    } else if (arg == "--fit" && options.command == Command::ToDec) {
      options.fit = true;
    } else if (arg == "--json" && options.command == Command::Analyse) {
      options.json = true;
    } else {
      throw UsageError{"unknown option " + arg + " for " + command};
    }
  }
  if (!options.kindGiven) throw UsageError{"--type is required"};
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
  const std::optional<long double> value = ReadDecimalText(input, o.mark);
  if (!value) {
    // The window's message, with the input as an error line may show it.
    out.Append("error: '" + EchoText(input) + "' is not a valid floating point value.");
  } else if (OverflowsKind(o.kind, *value)) {
    out.Append(ErrorLine(EOverflow()));
  } else {
    StoreValue(o.kind, *value);
    out.Append(ImageToHexAscii(o.kind, ValueImage(o.kind)));
  }
  out.EndLine();
  return value && !OverflowsKind(o.kind, *value);
}

// The way back as the windows take it, with --fit as the answer to the length question:
// the messages for bad characters go to standard error, the decimal box's text to standard
// output. Gives false when the input did not give a value.
bool ToDecimal(const Options& o, const HexLine& line, Output& out, Output& err) {
  const HexLengthFit fit = FitHexLength(line.head, ByteSize(o.kind));
  if (fit.question && !o.fit) {
    out.Append(ToUtf8(TerminatedByUser));
    out.EndLine();
    return false;
  }
  const HexBytes bytes = HexTextToBytes(o.kind, fit.fitted);
  if (!bytes.badCharacters.empty()) out.Flush();  // the messages come after what was before
  for (char32_t ch : bytes.badCharacters) {
    err.Append(ToUtf8(BadCharacterMessage(ch)));
    err.EndLine();
  }
  err.Flush();
  Text decimal;
  try {
    decimal = ImageToDecimalText(o.kind, bytes.image, o.mark);
  } catch (const Exception& e) {
    out.Append(ErrorLine(e));
    out.EndLine();
    return false;
  }
  out.Append(ToUtf8(bytes.badCharacters.empty() ? decimal : ErrorMark));
  out.EndLine();
  return bytes.badCharacters.empty();
}

// The analysis of a hex byte text of exactly the type's length, without questions.
bool Analyse(const Options& o, const HexLine& line, Output& out) {
  const std::size_t need = 2 * static_cast<std::size_t>(ByteSize(o.kind));
  if (line.firstBad) {
    ErrorOutput(o, out, "'" + EchoText(ToUtf8(Text(1, *line.firstBad))) + "' is not a hex digit");
    return false;
  }
  if (line.count != need) {
    ErrorOutput(o, out,
                std::string(RealTypeName[o.kind]) + " needs " + std::to_string(need) +
                    " hex digits, not " + std::to_string(line.count));
    return false;
  }
  const AnalysisView view = AnalyseImage(o.kind, HexTextToBytes(o.kind, line.head).image);
  if (o.json) {
    out.Append(AnalysisJson(view));
    out.EndLine();
  } else {
    out.Append(AnalysisLines(view));
  }
  return true;
}

// One input; gives false when it did not give a value.
bool Convert(const Options& o, std::string_view input, Output& out, Output& err) {
  std::optional<HexLine> hex;
  const bool valid =
      o.command == Command::ToHex
          ? IsUtf8(input)
          : (hex = ReadHexLine(input, 2 * static_cast<std::size_t>(ByteSize(o.kind)) + 1))
                .has_value();
  if (!valid) {
    ErrorOutput(o, out, "the input is not valid UTF-8");
    return false;
  }
  switch (o.command) {
    case Command::ToHex:
      return ToHex(o, input, out);
    case Command::ToDec:
      return ToDecimal(o, *hex, out, err);
    case Command::Analyse:
      break;
  }
  return Analyse(o, *hex, out);
}

int Main(int argc, char** argv) {
  if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << Usage;
    return 0;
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
  if (!options.inputs.empty()) {
    for (const auto& input : options.inputs) allGood &= Convert(options, input, out, err);
  } else {
    LineReader lines(STDIN_FILENO);
    std::string_view line;
    while (lines.Next(line)) allGood &= Convert(options, line, out, err);
    if (lines.error() != 0) {
      out.Flush();
      err.Append(std::string("mantika: cannot read the input: ") + std::strerror(lines.error()));
      err.EndLine();
      allGood = false;
    }
  }
  out.Flush();
  return allGood ? 0 : 1;
}

}  // namespace
}  // namespace mantika

int main(int argc, char** argv) { return mantika::Main(argc, argv); }
