// The one table of mantika's commands: their names, the options each takes, what --type
// defaults to, and the help texts. The command line's parsing and help, the page's requests
// and the bash completion are all read from it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "real_format.h"

namespace mantika {

enum class Command {
  ToHex,
  ToDec,
  Analyse,
  Inspect,
  Explain,
  Calc,
  Exercise,
  Check,
  Table,
  Quantize,
  Results
};

// The options, each a bit of a command's set, in the order the help lists them.
enum Option : unsigned {
  TypeOption = 1,
  KindOption = 2,
  LevelOption = 4,
  CountOption = 8,
  BlockOption = 16,
  SeedOption = 32,
  StudentsOption = 64,
  SetOption = 128,
  MarkOption = 256,
  RoundOption = 512,
  X87Option = 1024,
  FitOption = 2048,
  HexOption = 4096,
  DigitsOption = 8192,
  AnswersOption = 16384,
  ExportOption = 32768,
  OutputOption = 65536,
  LangOption = 131072,
  JsonOption = 262144,
  CsvOption = 524288,
};
inline constexpr unsigned OptionCount = 20;
// "--type" for TypeOption, and so on.
std::string_view OptionSpelling(Option option);

// What --type may name and what it is without one.
enum class Types {
  Required,            // one type: a named one, or a format by its widths
  WindowsOnly,         // one of the windows' three, required
  AllByDefault,        // one type, all (the windows' three) or every (the eight); all by default
  SingleByDefault,     // the same choices; single by default
  DoubleByDefault,     // the same choices; double by default
  OneSingleByDefault,  // one type, single by default (or none is used)
};

// One line of a command's help about one option: "-t, --type TYPE" and what it does (its
// lines after the first indented under the first).
struct OptionHelp {
  const char* spelling;
  const char* text;
};

// The one type a command takes when none is named; none where it takes several or needs one.
constexpr std::optional<RealKind> DefaultKindOf(Types types) {
  switch (types) {
    case Types::SingleByDefault:
    case Types::OneSingleByDefault:
      return Single;
    case Types::DoubleByDefault:
      return Double;
    default:
      return std::nullopt;
  }
}

// Whether --type may also be all or every (and may be left out).
constexpr bool AnyTypeTaken(Types types) {
  return types == Types::AllByDefault || types == Types::SingleByDefault ||
         types == Types::DoubleByDefault;
}

struct Options;
class LineSink;
// A command's work on one input: its exit status (see RunCommand).
using CommandHandler = int (*)(const Options& o, std::string_view input, LineSink& out);

struct CommandEntry {
  std::string_view name;
  std::optional<Command> command;  // none: demo, which runs another program
  CommandHandler run;              // none for demo
  const char* synopsis;            // what follows the name in the usage line
  unsigned options;                // the Option bits it takes
  Types types;
  const char* description;  // the help's lines after the usage line
  std::span<const OptionHelp> optionHelp;
  const char* notes;    // lines after the options
  const char* example;  // "mantika to-hex ...   gives ..."
};

std::span<const CommandEntry> CommandTable();
// The entry of a command name; nothing for a name no command has.
const CommandEntry* CommandNamed(std::string_view name);
const CommandEntry& EntryOf(Command command);

// mantika --help, and a command's own --help.
std::string UsageText();
std::string CommandHelpText(const CommandEntry& entry);

}  // namespace mantika
