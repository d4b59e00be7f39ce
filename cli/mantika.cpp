// mantika: the converter and the analysis of the window programs on the command line.
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "analysis.h"
#include "conversions.h"
#include "decimal_text.h"
#include "errors.h"
#include "hex_codec.h"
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

// The way back as the windows take it, with --fit as the answer to the length question:
// the messages for bad characters go to standard error, the decimal box's text to standard
// output. Gives false when the input did not give a value.
bool ToDecimal(const Options& o, const Text& text) {
  const HexLengthFit fit = FitHexLength(RemoveBlanks(text), ByteSize(o.kind));
  if (fit.question && !o.fit) {
    std::cout << ToUtf8(TerminatedByUser) << '\n';
    return false;
  }
  const HexBytes bytes = HexTextToBytes(o.kind, fit.fitted);
  if (!bytes.badCharacters.empty()) std::cout.flush();
  for (char32_t ch : bytes.badCharacters) std::cerr << ToUtf8(BadCharacterMessage(ch)) << '\n';
  Text decimal;
  try {
    decimal = ImageToDecimalText(o.kind, bytes.image, o.mark);
  } catch (const Exception& e) {
    std::cout << ErrorLine(e) << '\n';
    return false;
  }
  std::cout << ToUtf8(bytes.badCharacters.empty() ? decimal : ErrorMark) << '\n';
  return bytes.badCharacters.empty();
}

// The analysis of a hex byte text of exactly the type's length, without questions.
bool Analyse(const Options& o, const Text& text) {
  std::string problem;
  ByteImage image{};
  const Text digits = RemoveBlanks(text);
  const auto bad =
      std::find_if(digits.begin(), digits.end(), [](char32_t ch) { return !HexDigitValue(ch); });
  const HexLengthFit fit = FitHexLength(digits, ByteSize(o.kind));
  if (bad != digits.end()) {
    problem = "'" + ToUtf8(Text(1, *bad)) + "' is not a hex digit";
  } else if (fit.question) {
    problem = std::string(RealTypeName[o.kind]) + " needs " + std::to_string(2 * ByteSize(o.kind)) +
              " hex digits, not " + std::to_string(digits.size());
  } else {
    image = HexTextToBytes(o.kind, fit.fitted).image;
  }
  if (!problem.empty()) {
    if (o.json) {
      std::cout << "{\"error\": " << JsonString(problem) << "}\n";
    } else {
      std::cout << "error: " << problem << '\n';
    }
    return false;
  }
  const AnalysisView view = AnalyseImage(o.kind, image);
  std::cout << (o.json ? AnalysisJson(view) + "\n" : AnalysisLines(view));
  return true;
}

// One input; gives false when it did not give a value.
bool Convert(const Options& o, const std::string& input) {
  Text text;
  if (!FromUtf8(input, text)) {
    if (o.json) {
      std::cout << "{\"error\": \"the input is not valid UTF-8\"}\n";
    } else {
      std::cout << "error: the input is not valid UTF-8\n";
    }
    return false;
  }
  switch (o.command) {
    case Command::ToHex:
      try {
        Text hex = DecimalTextToHex(o.kind, text, o.mark).hexText;
        hex.pop_back();
        std::cout << ToUtf8(hex) << '\n';
        return true;
      } catch (const Exception& e) {
        std::cout << ErrorLine(e) << '\n';
        return false;
      }
    case Command::ToDec:
      return ToDecimal(o, text);
    case Command::Analyse:
      break;
  }
  return Analyse(o, text);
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
  if (!options.inputs.empty()) {
    for (const auto& input : options.inputs) allGood &= Convert(options, input);
  } else {
    std::string line;
    while (std::getline(std::cin, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      allGood &= Convert(options, line);
    }
  }
  std::cout.flush();
  return allGood ? 0 : 1;
}

}  // namespace
}  // namespace mantika

int main(int argc, char** argv) { return mantika::Main(argc, argv); }
