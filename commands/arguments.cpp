/*
 * Turns the words after the program's name into an Options value or a usage error with a code and
 * a message. Parse looks the command up in the table, walks the words from left to right and hands
 * each option to TakeOption, which finds it in a table of flags, a table of numbers, the word
 * lists of TakeChoice or a case of its own. Complete runs after the last word, because its rules
 * depend on several options at once. Usage errors are thrown as a Failure from wherever they are
 * found, and ParseArguments turns them back into a returned value.
 */
#include "arguments.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "exercise.h"
#include "mx_block.h"
#include "problem.h"
#include "rounding_words.h"
#include "text.h"
#include "type_names.h"

namespace mantika {

// At most two letters changed, added or left out.
std::optional<std::string> Nearest(const std::string& typed,
                                   const std::vector<std::string>& names) {
  // Stays empty when no name is near enough. Of two equally near names the earlier one wins, so
  // the order of names decides ties.
  std::optional<std::string> nearest;
  // One more than the largest distance accepted, so the limit and the running minimum share a
  // variable: "clac" is two substitutions from "calc" and passes, while three edits do not.
  std::size_t best = 3;
  for (const std::string& name : names) {
    // Edit distance in one row instead of a whole matrix: before typed letter i is handled, row[j]
    // is the distance from the first i - 1 typed letters to the first j letters of name.
    std::vector<std::size_t> row(name.size() + 1);
    for (std::size_t j = 0; j <= name.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= typed.size(); ++i) {
      // The previous row's value one column to the left. Writing row[j - 1] destroys it there, so
      // it is carried along here.
      std::size_t diagonal = row[0];
      row[0] = i;
      for (std::size_t j = 1; j <= name.size(); ++j) {
        const std::size_t above = row[j];
        // The least of dropping the typed letter, adding the name's letter, and keeping or
        // replacing it. row[j] is still the previous row's value and row[j - 1] already this
        // row's, so j must run upwards.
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

std::string UnknownCommandMessage(const std::string& name) {
  std::vector<std::string> names;
  for (const CommandEntry& c : CommandTable()) names.emplace_back(c.name);
  const std::optional<std::string> nearest = Nearest(name, names);
  return "unknown command '" + name + "'" + (nearest ? " (did you mean " + *nearest + "?)" : "");
}

std::string CommandNames() {
  std::string names;
  for (const CommandEntry& c : CommandTable())
    names += (names.empty() ? "" : ", ") + std::string(c.name);
  return names;
}

namespace {

// A mark that could be taken for part of a number would make texts ambiguous.
bool AmbiguousMark(char32_t mark) {
  // With e as the mark, "1e5" could be 1.5 or 1 × 10^5. Both cases of the letter are listed
  // because MarkOf gets the mark without lower-casing.
  return (mark >= U'0' && mark <= U'9') || mark == U'E' || mark == U'e' || mark == U'+' ||
         mark == U'-' || mark == U' ';
}

// What --type may be, for the error that names it.
std::string TypeChoices(Types types) {
  const std::string named = TypeNameList(0, NamedKindCount - 1, ", ");
  switch (types) {
    case Types::WindowsOnly:
      return "--type must be " + TypeNameList(0, X87KindCount - 1, " or ");
    case Types::AllByDefault:
    case Types::SingleByDefault:
    case Types::DoubleByDefault:
      return "--type must be " + named + ", a format eXmY-POLICY[-bN], all or every";
    case Types::Required:
    case Types::OneSingleByDefault:
      break;
  }
  // Reached by the commands that take exactly one type, so all and every are not offered.
  return "--type must be " + named + " or a format eXmY-POLICY[-bN] (e4m3-ieee, e5m6-finite)";
}

// The option an argument spells, if it is one.
std::optional<Option> OptionOf(const std::string& arg) {
  // The short forms are tested here because the spelling table holds only the long ones.
  if (arg == "-t") return TypeOption;
  if (arg == "-o") return OutputOption;
  for (unsigned i = 0; i < OptionCount; ++i) {
    const auto option = static_cast<Option>(1u << i);
    // The whole spelling must match; an abbreviation such as "--typ" is unknown and gets "--type"
    // as a suggestion where the command has it.
    if (arg == OptionSpelling(option)) return option;
  }
  return std::nullopt;
}

// Thrown through the nested calls and through the value lambda in Parse; ParseArguments catches
// it, so it must not be thrown from code called in any other way.
struct Failure {
  UsageError error;
};

// A whole number from lo to hi, or the usage error.
std::uint64_t WholeNumber(const std::string& text, std::uint64_t lo, std::uint64_t hi,
                          const char* code, const char* message) {
  // Digits only, since stoull by itself would accept leading blanks and signs. Nine digits at most
  // keep the number within a 32-bit int, which the casts of the callers rely on; leading zeros
  // count, so "0000000001" is refused.
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    throw Failure{{code, message}};
  }
  const std::uint64_t n = std::stoull(text);
  if (n < lo || n > hi) throw Failure{{code, message}};
  return n;
}

// What a command line has given so far, beyond the options themselves.
struct Given {
  // Whether --type was given. An empty options.kind cannot tell, as all and every leave it empty
  // too.
  bool kind = false;
  // Needed because 0 is a valid seed and so cannot stand for "not given".
  bool seed = false;
};

// The nearest of the command's own options, as a mistyped command gets its nearest.
Failure UnknownOption(const std::string& arg, const std::string& name, const CommandEntry& entry,
                      bool known) {
  std::vector<std::string> spellings;
  for (unsigned b = 0; b < OptionCount; ++b) {
    if (entry.options & (1u << b))
      spellings.emplace_back(OptionSpelling(static_cast<Option>(1u << b)));
  }
  // An option that exists but belongs to other commands gets no suggestion: to-dec answers --round
  // with a plain refusal, not with a similar word the user did not mean.
  const std::optional<std::string> nearest = known ? std::nullopt : Nearest(arg, spellings);
  return Failure{{"unknown_option", "unknown option " + arg + " for " + name +
                                        (nearest ? " (did you mean " + *nearest + "?)" : "")}};
}

// --type: a type the command takes, or "all" and "every" where it takes any.
void TakeType(Options& options, const CommandEntry& entry, const std::string& type) {
  const KindReading reading = ReadKind(type);
  // Tested before the general bad_type, so that a format of the right form but beyond the limits
  // is told so.
  if (reading.fault == FormatFault::OutOfLimits) {
    throw Failure{{"format_limits", ProblemText({ProblemCode::FormatLimits, {{"name", type}}})}};
  }
  // All three type fields are written on every call, so the last --type of several wins: "--type
  // all --type single" leaves no trace of all.
  options.kind = reading.kind;
  // Comes before the next test so that a type which was read, but which the windows lack, gets its
  // own error instead of the list of choices.
  if (entry.types == Types::WindowsOnly && options.kind && !IsX87(*options.kind)) {
    throw Failure{{"analyse_windows_only", ProblemText({ProblemCode::WindowsTypesOnly, {}})}};
  }
  // No kind was read, so the word must be all or every, and only where the command takes them.
  // type arrives in lower case, which makes "ALL" work as well.
  if (!options.kind && !(AnyTypeTaken(entry.types) && (type == "all" || type == "every"))) {
    throw Failure{{"bad_type", TypeChoices(entry.types)}};
  }
  if (entry.command == Command::Quantize && options.kind && !IsMxElement(*options.kind)) {
    throw Failure{{"bad_type", "quantize's --type must be e2m1, e2m3, e3m2, e4m3 or e5m2"}};
  }
  // Exercises need a type with enough in it to ask about. The sign bit picks the reason given: a
  // signed format is refused for its normals, an unsigned one as a mere scale.
  if (entry.command == Command::Exercise && options.kind && !Practicable(*options.kind)) {
    const Problem p{HasSignBit(*options.kind) ? ProblemCode::NoNormals : ProblemCode::ScaleOnly,
                    {},
                    *options.kind};
    throw Failure{{ProblemCodeName(p.code), ProblemText(p)}};
  }
  // Past the tests above, an empty kind can only mean all or every; everyFormat then tells the two
  // apart.
  options.everyKind = !options.kind;
  options.everyFormat = type == "every";
}

// --mark: one character that cannot be part of a number.
char32_t MarkOf(const std::string& text) {
  Text mark;
  // The length is counted after decoding, so a mark of several UTF-8 bytes is still one character.
  // An empty text fails here too, before mark[0] is read.
  if (!FromUtf8(text, mark) || mark.size() != 1) {
    throw Failure{{"bad_mark", "--mark needs exactly one character"}};
  }
  if (AmbiguousMark(mark[0])) {
    throw Failure{{"ambiguous_mark", "--mark cannot be a digit, E, e, +, - or a blank"}};
  }
  return mark[0];
}

// The options that take no value, each setting its flag (--x87's precision, joined with "=",
// is read before).
struct FlagRow {
  Option option;
  bool Options::*flag;
};
// Rows of member pointers, so a new plain flag needs a row here and no code. Repeating a flag
// changes nothing.
constexpr FlagRow Flags[] = {{FitOption, &Options::fit}, {JsonOption, &Options::json},
                             {CsvOption, &Options::csv}, {HexOption, &Options::hex},
                             {X87Option, &Options::x87}, {AnswersOption, &Options::answers}};

// The options that take a whole number in a range.
struct NumberRow {
  Option option;
  int Options::*field;
  std::uint64_t lo, hi;
  const char* code;
  const char* message;
};
// Each range is repeated in words in its message and in the command's help text; all of them must
// change together.
constexpr NumberRow Numbers[] = {
    {BlockOption, &Options::blockSize, 1, MaxBlockSize, "bad_block",
     "--block must be a whole number from 1 to 1024"},
    {LevelOption, &Options::level, 1, MaxLevel, "bad_level", "--level must be 1, 2 or 3"},
    {CountOption, &Options::count, 1, MaxCount, "bad_count",
     "--count must be a whole number from 1 to 100"},
};

// --export's formats.
constexpr std::string_view ExportFormats[] = {"html", "moodle", "gift", "qti"};

// An option whose value is one of a list's words: --round, --lang, --kind, --export, its
// value from `value()`. False for any other option, whose value is not asked for.
template <typename Value>
bool TakeChoice(Options& options, Option option, Value value) {
  // value() may consume the next argument, so it is called only inside a matching case. Calling it
  // before the switch would swallow an operand for options handled elsewhere.
  switch (option) {
    default:
      return false;
    case RoundOption:
      // The word is lower-cased first, as for the other choices here, so "--round UP" is accepted.
      // An unknown word leaves round empty, which is the test below.
      options.round = RoundingModeNamed(AsciiLower(value()));
      if (!options.round) {
        throw Failure{{"bad_round", "--round must be even, away, zero, up or down"}};
      }
      break;
    case LangOption: {
      const std::string language = AsciiLower(value());
      if (language != "en" && language != "ru") {
        throw Failure{{"bad_lang", "--lang must be en or ru"}};
      }
      options.language = language == "ru" ? Language::Russian : Language::English;
      break;
    }
    case KindOption: {
      options.taskKind = TaskKindNamed(AsciiLower(value()));
      if (!options.taskKind) {
        std::string kinds;
        // Joins the names with commas and puts " or " before the last: three names would read "a,
        // b or c". New kinds enter the message by TaskKindCount alone.
        for (int k = 0; k < TaskKindCount; ++k) {
          kinds += std::string(k == 0                   ? ""
                               : k + 1 == TaskKindCount ? " or "
                                                        : ", ") +
                   TaskKindName(static_cast<TaskKind>(k));
        }
        throw Failure{{"bad_kind", "--kind must be " + kinds}};
      }
      break;
    }
    case ExportOption:
      options.exportFormat = AsciiLower(value());
      if (std::find(std::begin(ExportFormats), std::end(ExportFormats), *options.exportFormat) ==
          std::end(ExportFormats)) {
        throw Failure{{"bad_export", "--export must be html, moodle, gift or qti"}};
      }
      break;
  }
  return true;
}

// One option of the command's own, its value (when it takes one) from `value()`.
template <typename Value>
void TakeOption(Options& options, Given& given, Option option, const CommandEntry& entry,
                Value value) {
  // The flags come first and never call value(), so a word after --json stays an operand.
  for (const FlagRow& row : Flags) {
    if (row.option == option) {
      options.*row.flag = true;
      return;
    }
  }
  for (const NumberRow& row : Numbers) {
    if (row.option == option) {
      options.*row.field =
          static_cast<int>(WholeNumber(value(), row.lo, row.hi, row.code, row.message));
      return;
    }
  }
  // False means that the option is not one of the choices and that its value has not been taken
  // yet, so the cases below can still ask for it.
  if (TakeChoice(options, option, value)) return;
  switch (option) {
    // An option that has neither a row nor a case ends here without effect, so a new Option bit
    // needs its handling added in one of these places.
    default:  // a row or a choice above
      break;
    case TypeOption:
      TakeType(options, entry, AsciiLower(value()));
      given.kind = true;
      break;
    case MarkOption:
      options.mark = MarkOf(value());
      break;
    case SeedOption:
      options.seed = static_cast<std::uint32_t>(WholeNumber(
          value(), 0, MaxSeed, "bad_seed", "--seed must be a whole number from 0 to 999999999"));
      given.seed = true;
      break;
    case OutputOption:
      options.outputPath = value();
      // An empty path can come from "--output=" or from an empty quoted argument.
      if (options.outputPath->empty()) throw Failure{{"bad_output", "-o needs a path"}};
      break;
    case SetOption:
      options.expectedSet = ReadTaskSet(value());
      if (!options.expectedSet) {
        throw Failure{{"bad_set", "--set must name a set, as its tasks' ids begin: s2-7"}};
      }
      break;
    case StudentsOption:
      options.studentsFile = value();
      if (options.studentsFile->empty()) {
        throw Failure{{"bad_students", "--students needs a file of names (- for standard input)"}};
      }
      break;
    case DigitsOption: {
      const std::string n = value();
      // Six digits keep stoi in range. 0 is let through because it asks for every digit.
      if (n.empty() || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos) {
        throw Failure{
            {"bad_digits", "--digits needs a whole number from 0 (every digit) to 999999"}};
      }
      options.digits = std::stoi(n);
      break;
    }
  }
}

// What the options together require, once all are read; calc's words joined into one
// expression ("0.1 + 0.2" as three arguments), and check's into a task and its answer,
// unless the one operand - asks for standard input.
void Complete(Options& options, const Given& given, const CommandEntry& entry,
              const ArgumentDefaults& defaults) {
  // Also gives a kind to check and results, which have no --type: their table rows carry
  // OneSingleByDefault, so the next test does not demand one.
  if (!given.kind && entry.types == Types::OneSingleByDefault)
    options.kind = DefaultKindOf(entry.types);
  if (!given.kind && !AnyTypeTaken(entry.types) && entry.types != Types::OneSingleByDefault) {
    throw Failure{{"type_required", "--type is required"}};
  }
  if (options.command == Command::Table) {
    if (!options.inputs.empty()) {
      throw Failure{{"no_operands", "table takes no operands (--type names the format)"}};
    }
    if (options.json && options.csv) {
      throw Failure{{"json_or_csv", "table writes --json or --csv, not both"}};
    }
  }
  if (options.command == Command::Exercise) {
    if (!options.inputs.empty()) {
      throw Failure{{"no_operands", "exercise takes no operands (the options choose the tasks)"}};
    }
    // Brings any 32-bit default into the range --seed accepts, so that the set can be asked for
    // again by its number: 4294967295 becomes 294967295.
    if (!given.seed) options.seed = defaults.seed % (MaxSeed + 1);
    if (options.exportFormat && options.json) {
      throw Failure{{"json_or_export", "exercise writes --json or --export, not both"}};
    }
    if (options.outputPath && !options.exportFormat) {
      throw Failure{{"output_needs_export", "-o writes what --export makes"}};
    }
  }
  // With no operands at all, or with -, the tasks come from standard input, so only a lone task is
  // an error. This must run before the words are joined below, which always leaves a single input.
  if (options.command == Command::Check && options.inputs.size() == 1 && options.inputs[0] != "-") {
    throw Failure{{"answer_required", "check needs a task and its answer: check TASK ANSWER"}};
  }
  // With all or every no single kind is set, and this test does not apply.
  if (options.x87 && options.kind && !IsX87(*options.kind)) {
    throw Failure{{"x87_types", "--x87 computes single and double as the x87 does; " +
                                    std::string(TypeName(*options.kind)) + " has no x87"}};
  }
  if (options.x87 && options.round == RoundingMode::TiesToAway) {
    throw Failure{{"x87_away",
                   "--round away: the x87 has no rounding to nearest with ties "
                   "away from zero (even, zero, up or down)"}};
  }
  // A lone - has to survive as it is, since it asks for standard input; no inputs at all stay
  // none. For check, "s2-7-3", "3D", "CC" become "s2-7-3 3D CC".
  if ((options.command == Command::Calc || options.command == Command::Check) &&
      !options.inputs.empty() && !(options.inputs.size() == 1 && options.inputs[0] == "-")) {
    std::string expression;
    for (const std::string& word : options.inputs)
      expression += (expression.empty() ? "" : " ") + word;
    options.inputs = {expression};
  }
}

Options Parse(const std::vector<std::string>& args, const ArgumentDefaults& defaults) {
  Options options;
  if (args.empty()) {
    throw Failure{{"no_command", "no command given; the commands: " + CommandNames()}};
  }
  const std::string& name = args[0];
  const CommandEntry* entry = CommandNamed(name);
  // The rows of demo and help have no Command, so they are refused here as well; the dereference
  // below needs a value.
  if (!entry || !entry->command) throw Failure{{"unknown_command", UnknownCommandMessage(name)}};
  options.command = *entry->command;
  // The process's defaults go in first, and options read later overwrite them. The seed waits for
  // Complete, which knows whether one was given.
  options.mark = defaults.mark;
  options.language = defaults.language;
  options.digits = 40;
  Given given;
  bool operandsOnly = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // A copy, because the value is cut off it below while args stays as given.
    std::string arg = args[i];
    const bool shortType = arg.size() > 2 && arg.compare(0, 2, "-t") == 0;  // -tsingle
    // The length test comes before arg[0] and arg[1] are read. A single dash opens an option only
    // for -t, -o and -h, so "-2,5" and "-sqrt(2)" remain operands, and after "--" everything does.
    if (operandsOnly || arg == "-" || arg.size() < 2 || arg[0] != '-' ||
        (arg[1] != '-' && arg != "-t" && arg != "-o" && arg != "-h" && !shortType)) {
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
      // Split at the first "=", so the value may hold more of them: "--mark==" gives the mark "=".
      // Cutting it off also lets a misspelt "--tpye=single" be compared by its name alone.
      joined = arg.substr(equals + 1);
      arg.erase(equals);
    }
    if (arg == "--") {
      operandsOnly = true;
      continue;
    }
    const std::optional<Option> option = OptionOf(arg);
    if (!option || !(entry->options & *option)) {
      throw UnknownOption(arg, name, *entry, option.has_value());
    }
    // --x87 takes its precision control only joined, so that "--x87 53" stays an operand.
    if (*option == X87Option && joined) {
      if (*joined != "24" && *joined != "53" && *joined != "64") {
        throw Failure{{"bad_x87", "--x87= must be 24, 53 or 64 (significand bits)"}};
      }
      // Clearing joined marks the value as used; otherwise the check after TakeOption would refuse
      // "--x87=53" as a flag with a value.
      options.x87Precision = std::stoi(*std::exchange(joined, std::nullopt));
    }
    // Called only by options that take a value. A joined value comes first, else the next argument
    // is taken whatever it looks like, so "--students -" works; ++i moves the loop of Parse past
    // it.
    TakeOption(options, given, *option, *entry, [&]() -> std::string {
      if (joined) return *std::exchange(joined, std::nullopt);
      if (i + 1 >= args.size()) throw Failure{{"needs_value", arg + " needs a value"}};
      return args[++i];
    });
    // A value given with "=" to an option that takes none.
    if (joined) throw Failure{{"takes_no_value", arg + " takes no value"}};
  }
  // Last, because options may come in any order and after the operands.
  Complete(options, given, *entry, defaults);
  return options;
}

}  // namespace

// Only a Failure becomes a UsageError; other exceptions, such as a failed allocation, pass through
// to the caller.
std::variant<Options, UsageError> ParseArguments(const std::vector<std::string>& args,
                                                 const ArgumentDefaults& defaults) {
  try {
    return Parse(args, defaults);
  } catch (const Failure& f) {
    return f.error;
  }
}

}  // namespace mantika
