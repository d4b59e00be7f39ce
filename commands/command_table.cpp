/*
 * Holds the one table that says which commands exist, which options each accepts, which types it
 * takes, what function runs it and what its help says. The argument parser and the help texts both
 * read this table, so a command's behaviour and its documentation hang on the same row. Option
 * bits are tied to their long spellings by position in a second array. The lookups hand out
 * pointers, references and spans into constant data that lives as long as the program, so nothing
 * here is freed or copied, and the two text builders put their strings together anew on each call.
 */
#include "command_table.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "commands.h"

namespace mantika {

namespace {

// Each "\n" inside an option's text starts a new line that CommandHelpText indents, so the texts
// here carry no indent of their own and must not end with a line end.
constexpr const char* TypeChoices =
    "single, double or extended; or half, bfloat16, quad, tf32, e5m2, e4m3,\n"
    "e4m3fnuz, e5m2fnuz, e3m2, e2m3, e2m1, or any eXmY-POLICY[-bN]: X exponent\n"
    "and Y fraction bits, POLICY ieee, fn, fnuz or finite, bias N (read correctly\n"
    "rounded; e8m23-ieee is single so read)";
// Shared by the commands whose --mark means the same; the default it names is filled in by the
// parser from ArgumentDefaults.
constexpr OptionHelp Mark{"--mark C", "the decimal mark (default: the locale's)"};
constexpr OptionHelp Round{
    "--round MODE",
    "even, away, zero, up or down: read every type correctly rounded to\nnearest (ties to even "
    "or away from zero), toward zero, up or down"};
// Kept apart from Round because in calc the mode also governs each operation, not only the reading
// of numbers.
constexpr OptionHelp CalcRound{
    "--round MODE",
    "even, away, zero, up or down: every reading and every operation\nrounded in that mode, "
    "the windows' types too"};

// The lists from here on are display text only: what a command accepts is the bit set in its table
// row. An option added to one and not to the other is either accepted without help or documented
// and refused. The order here is the order shown.
constexpr OptionHelp ToHexOptions[] = {
    {"-t, --type TYPE", TypeChoices},
    Mark,
    Round,
    {"--json", "one JSON object per text: the bytes, or the error with its code"},
};
constexpr OptionHelp ToDecOptions[] = {
    {"-t, --type TYPE", "single, double or extended; or half, bfloat16, quad, e5m2, e4m3"},
    Mark,
    {"--fit",
     "pad a short text with zeros on the left or cut a long one, as the\nwindow does after Yes "
     "(else a wrong length is an error)"},
    {"--json", "one JSON object per text: the decimal text, or the error with its code"},
};
// The row's WindowsOnly is what enforces this choice of types: TakeType refuses other known types
// with analyse_windows_only.
constexpr OptionHelp AnalyseOptions[] = {
    {"-t, --type TYPE", "single, double or extended; the text must have its exact length"},
    {"--json", "one JSON object per input: the panel's texts and the fields"},
};
// The 40 named for --digits is set in Parse before the options are read, so the two must change
// together; the same holds for calc.
constexpr OptionHelp InspectOptions[] = {
    {"-t, --type TYPE",
     "single, double, extended, half, bfloat16, quad, e5m2, e4m3; all\n(the default: the first "
     "three) or every (all eight)"},
    Mark,
    Round,
    {"--hex",
     "the inputs are hex byte texts (an optional 0x in front); their\nlength gives the type "
     "unless --type does"},
    {"--digits N", "significant digits of exact values in the text output (40; 0: all)"},
    {"--json", "one JSON object per value, every digit"},
};
// Has its own text for --round, because here a mode replaces the windows' reading instead of
// standing beside it.
constexpr OptionHelp ExplainOptions[] = {
    {"-t, --type TYPE",
     "single (the default), double, extended, half, bfloat16, quad, e5m2,\ne4m3; all (the first "
     "three) or every (all eight)"},
    Mark,
    {"--round MODE",
     "even, away, zero, up or down: convert correctly rounded in that mode,\nand say why it "
     "rounds up or down (no window's reading beside it)"},
    {"--hex", "the inputs are hex byte texts"},
    {"--lang en|ru", "the language of the steps (default: the locale's)"},
    {"--json", "the steps as one JSON object per type"},
};

// P is read only when joined by "=": with "--x87 53" the 53 becomes a word of the expression.
// Complete refuses --x87 together with --round away, and with a single named type the x87 does not
// compute.
constexpr OptionHelp CalcOptions[] = {
    {"-t, --type TYPE",
     "double (the default), single, extended, half, bfloat16, quad, e5m2,\ne4m3; all (the first "
     "three) or every (all eight)"},
    Mark,
    CalcRound,
    {"--x87[=P]",
     "single and double as the x87 computes them: every operation rounded\nto extended (with "
     "=53 or =24 the x87's precision control: to that\nmany bits, extended's exponent range), "
     "the result stored to the type\nat the end; --round sets its rounding control"},
    {"--digits N", "significant digits of exact values in the text output (40; 0: all)"},
    {"--lang en|ru", "the language of the steps (default: the locale's)"},
    {"--json", "one JSON object per step, then one with the result"},
};

// Limits and defaults are written out as words here while the parser enforces them, so a changed
// limit has to be changed in both. Some pairs are refused once all options are read: --json with
// --export, and -o without --export.
constexpr OptionHelp ExerciseOptions[] = {
    {"-t, --type TYPE",
     "single (the default), any other type but e8m0, or a format\nby its widths (e4m3-ieee)"},
    {"--kind K",
     "to-bytes, to-decimal, classify, neighbour or operation (default: a\nmixture of these); "
     "format (a fact of the format), table-row, or\nconvert (a pattern of another type)"},
    {"--level N", "1 (the default), 2 or 3"},
    {"--count N", "the number of tasks, 1 to 100 (10)"},
    {"--seed S", "the set's number, 0 to 999999999 (default: a new one)"},
    {"--students FILE",
     "a set for each student named in FILE, a name a line (- for standard\ninput): the same "
     "kinds in the same order, other numbers"},
    Mark,
    {"--round MODE",
     "the tasks' conversions and operations round in that mode (even, away,\nzero, up or "
     "down; the id says it: s2z-7)"},
    {"--answers", "each task's answer and the steps to it"},
    {"--export FORMAT",
     "html: a printable page for each set (each student's), with room to\nwork, with "
     "--answers the key; moodle (Moodle XML), gift or qti (an\nIMS QTI 2.1 package, a "
     "zip): the tasks for a learning platform, which\ngrades them"},
    {"-o, --output PATH",
     "write to the file PATH, or into the folder PATH one file a set\n(SET.html, "
     "SET-key.html, SET.xml, SET.gift, SET.zip)"},
    {"--lang en|ru", "the language of the tasks (default: the locale's)"},
    {"--json", "one JSON object per task"},
};
// --json and --csv are each valid alone, and Complete refuses the two together. No operands are
// listed because the parser rejects them for this command.
constexpr OptionHelp TableOptions[] = {
    {"-t, --type TYPE", "a format of up to 16 bits, named or eXmY-POLICY[-bN]"},
    Mark,
    {"--lang en|ru", "the language of the heads and the summary (default: the locale's)"},
    {"--json", "one JSON object per pattern, every digit, then one with the summary"},
    {"--csv", "comma-separated values, every digit, with \".\" as the point"},
};
// The five element types are the ones TakeType allows for quantize, after the general test that
// the word names a type at all; all and every are refused.
constexpr OptionHelp QuantizeOptions[] = {
    {"-t, --type TYPE",
     "the element type: e2m1 (MXFP4), e2m3 or e3m2 (MXFP6), e4m3 or e5m2\n(MXFP8)"},
    {"--block N", "the numbers a block holds, 1 to 1024 (default: 32)"},
    Mark,
    {"--round MODE",
     "even, away, zero, up or down: how x / X is rounded to the element\n(default: even)"},
    {"--lang en|ru", "the language of the lines (default: the locale's)"},
    {"--json", "one JSON object per block, every digit"},
};
// SET is read by ReadTaskSet, which takes the form in which the tasks' ids begin, such as s2-7.
constexpr OptionHelp ResultsOptions[] = {
    {"--set SET", "count only the codes of this set (or of its students' variants)"},
    {"--lang en|ru", "the language of the table (default: the locale's)"},
    {"--csv", "the table as CSV"},
};

// No --type, as the task's id stands for it. The row still says OneSingleByDefault, since Required
// would make the parser ask for an option that check does not accept.
constexpr OptionHelp CheckOptions[] = {
    Mark,
    {"--lang en|ru", "the language of the verdict (default: the locale's)"},
    {"--json", "one JSON object per answer"},
};

// A row holds the name, the Command, the function that runs it, the synopsis, the accepted option
// bits, the types, the description, the option help, the notes and the example. Row order is the
// order of the usage and of CommandNames, and it decides between equally near names for a mistyped
// one. demo and help have no Command and a null function, so callers must test the Command before
// calling. Descriptions and non-empty notes end with a line end, examples do not, and further
// synopsis lines bring their own indent.
constexpr std::array<CommandEntry, 13> Table = {{
    {"to-hex", Command::ToHex, RunToHex, "--type TYPE [--mark C] [--round MODE] [--json] [TEXT...]",
     TypeOption | MarkOption | RoundOption | JsonOption, Types::Required,
     "Reads decimal texts as the windows read them and writes the bytes of TYPE, most\n"
     "significant first, or the window's error text.\n",
     ToHexOptions, "With no TEXT, or the operand -, each line of standard input is one text.\n",
     "mantika to-hex --type double --mark . 0.1   gives 3F B9 99 99 99 99 99 9A"},
    {"to-dec", Command::ToDec, RunToDec, "--type TYPE [--mark C] [--fit] [--json] [HEX...]",
     TypeOption | MarkOption | FitOption | JsonOption, Types::Required,
     "Reads hex byte texts, most significant byte first, blanks allowed, and writes the\n"
     "decimal text the windows show for them (for the types without a window, the exact\n"
     "value where it is short enough to tell the type's values apart, else the shortest text\n"
     "that reads back to them).\n",
     ToDecOptions, "", "mantika to-dec --type single --mark . 3F C0 00 00   gives 1.5"},
    {"analyse", Command::Analyse, RunAnalyse, "--type single|double|extended [--json] [HEX...]",
     TypeOption | JsonOption, Types::WindowsOnly,
     "Takes the bytes apart as the analysis panel of Mantika_mini does: bit numbers, fields,\n"
     "class, sign, unbiased exponent, full mantissa, binary form.\n",
     AnalyseOptions, "", "mantika analyse --type single 3DCCCCCD"},
    {"inspect", Command::Inspect, RunInspect,
     "[--type TYPE|all|every] [--mark C] [--round MODE] [--hex] [--digits N] [--json]\n"
     "                     [INPUT...]",
     TypeOption | MarkOption | HexOption | DigitsOption | RoundOption | JsonOption,
     Types::AllByDefault,
     "Shows what the bytes of a value really hold: fields and class, the exact value, its\n"
     "neighbours, the ulp, the shortest text and, for a typed number, how the windows'\n"
     "reading rounded it.\n",
     InspectOptions, "", "mantika inspect --type double --mark . 0.1"},
    {"explain", Command::Explain, RunExplain,
     "[--type TYPE|all|every] [--mark C] [--round MODE] [--hex] [--lang en|ru] [--json]\n"
     "                     [INPUT...]",
     TypeOption | MarkOption | RoundOption | HexOption | LangOption | JsonOption,
     Types::SingleByDefault,
     "Converts a decimal number into a type by hand, step by step, or with --hex takes the\n"
     "bytes apart and puts the value together again.\n",
     ExplainOptions, "", "mantika explain --mark . 0.1"},
    {"calc", Command::Calc, RunCalc,
     "[--type TYPE|all|every] [--mark C] [--round MODE] [--x87[=P]] [--digits N]\n"
     "                     [--lang en|ru] [--json] [EXPR...]",
     TypeOption | MarkOption | X87Option | RoundOption | DigitsOption | LangOption | JsonOption,
     Types::DoubleByDefault,
     "Computes an expression in a type as IEEE 754 does, one rounding to nearest (ties to\n"
     "even, or --round's mode) per operation, and shows each step: the numbers as stored,\n"
     "each operation's exact result, the bits kept, guard and sticky, the rounded result,\n"
     "its error in ulps and the flags; at the end the result against the exact value\n"
     "rounded once. EXPR:\n"
     "decimal numbers (read as to-hex reads them), hex patterns (0x and the type's length),\n"
     "+ - * / (or × ÷), unary minus, parentheses, sqrt(x), fma(a, b, c).\n",
     CalcOptions,
     "The words of EXPR... are one expression; with none, or the operand -, each line of\n"
     "standard input is one. Quote * for the shell, or write ×. With --mark , the\n"
     "arguments of fma are separated by ;.\n",
     "mantika calc --type double 0.1 + 0.2   gives 0.30000000000000004, 1 ulp above 0.3"},
    {"exercise", Command::Exercise, RunExercise,
     "[--type TYPE] [--kind K] [--level N] [--count N] [--seed S] [--students FILE]\n"
     "                     [--mark C] [--round MODE] [--answers] [--export FORMAT] [-o PATH]\n"
     "                     [--lang en|ru] [--json]",
     TypeOption | KindOption | LevelOption | CountOption | SeedOption | StudentsOption |
         MarkOption | RoundOption | AnswersOption | ExportOption | OutputOption | LangOption |
         JsonOption,
     Types::OneSingleByDefault,
     "Writes a worksheet of tasks to do by hand: a decimal number to bytes, bytes to their\n"
     "exact value or shortest text, the class of a pattern, a neighbour or the ulp, the\n"
     "rounded result of one operation; or a fact of the format, a row of its table, a\n"
     "pattern of another type converted to it. The same type, kind, level and seed give\n"
     "the same tasks, each with an id such as s2-7-3 (e4m3.ieee_f2-7-3 in a format beyond\n"
     "the eight).\n",
     ExerciseOptions, "", "mantika exercise --type single --level 2 --seed 7"},
    {"check", Command::Check, RunCheck, "[--mark C] [--lang en|ru] [--json] [TASK ANSWER...]",
     MarkOption | LangOption | JsonOption, Types::OneSingleByDefault,
     "Checks an answer to a task of a worksheet: right, or wrong with the first step that\n"
     "went wrong and why. ANSWER: bytes most significant first or bits (blanks allowed), a\n"
     "decimal text, a class, an exact value (2^-9, 7 × 2^6) or a table's row (e; E; M; V).\n",
     CheckOptions,
     "With no operands, each line of standard input is one TASK and its ANSWER. The exit\n"
     "code is 0 when every answer is right, 1 when one is wrong, 2 when a task or an answer\n"
     "cannot be read.\n",
     "mantika check s2-7-3 3D CC CC CD"},
    {"results", Command::Results, RunResults, "[--set SET] [--lang en|ru] [--csv] [FILE...]",
     SetOption | LangOption | CsvOption, Types::OneSingleByDefault,
     "Checks the hand-in codes of a class (a line each, from the files or standard input)\n"
     "again: a table of students and tasks, each cell right or the first step that went\n"
     "wrong, and the steps most often wrong. A damaged code, or one of another set than\n"
     "--set names, is named and never counted. A code's checksum finds damage, not\n"
     "forgery: a page with no secret cannot prove who wrote a code.\n",
     ResultsOptions, "", "mantika results class.txt --set s2-7"},
    {"table", Command::Table, RunTable, "--type TYPE [--mark C] [--lang en|ru] [--json|--csv]",
     TypeOption | MarkOption | LangOption | JsonOption | CsvOption, Types::Required,
     "Lists every pattern of a format of up to 16 bits in pattern order with a textbook's\n"
     "columns: the exponent field e, E = e - bias (1 - bias for the denormals), 2^E, the\n"
     "fraction f, the significand M, the value V = M × 2^E as a fraction and in decimal\n"
     "(cut past 60 significant digits), the class; then the bias, the smallest denormal and\n"
     "normal, the largest finite value and the count of each kind of pattern.\n",
     TableOptions, "", "mantika table --type e4m3-ieee"},
    {"quantize", Command::Quantize, RunQuantize,
     "--type TYPE [--block N] [--mark C] [--round MODE] [--lang en|ru] [--json]\n"
     "                     [NUMBER...]",
     TypeOption | BlockOption | MarkOption | RoundOption | LangOption | JsonOption, Types::Required,
     "Puts numbers into the blocks of an OCP Microscaling (MX) format: each block of N\n"
     "numbers shares one E8M0 scale X = 2^(floor(log2 max|x|) - emax), emax the exponent of\n"
     "the element type's largest normal, and each element is x / X rounded to the element\n"
     "type, clamped to its largest. Shows the scale, each element as stored, its value times\n"
     "X and its error, and each block's largest and mean error, all exact.\n",
     QuantizeOptions,
     "NUMBER: an exact decimal, nan or inf; with none, standard input's numbers (blanks and\n"
     "lines between them). A block of zeros takes the smallest scale, 2^-127; a NaN or an\n"
     "infinity makes its block's scale NaN (FF), every element with it; a scale past\n"
     "E8M0's 2^-127 to 2^127 is held at the end.\n",
     "mantika quantize --type e2m1 --block 4 0.3 -1.2 3.1 0.05"},
    {"demo",
     std::nullopt,
     nullptr,
     "[NAME [ARG...]]",
     0,
     Types::Required,
     "Without NAME, lists the console demonstrations; with NAME, runs it in place of\n"
     "mantika (its output and exit code are its own).\n",
     {},
     "",
     "mantika demo limits_e"},
    {"help",
     std::nullopt,
     nullptr,
     "[COMMAND]",
     0,
     Types::Required,
     "Without COMMAND, shows the usage of every command; with COMMAND, its options and an\n"
     "example, as mantika COMMAND --help does.\n",
     {},
     "",
     "mantika help calc"},
}};

// The spelling at index i belongs to the option bit 1u << i, so the order must follow the Option
// values: "--mark" stands at index 8 and therefore answers for the bit 256. An entry put in the
// wrong place would make one option act as another, in parsing and in messages alike.
constexpr std::array<std::string_view, OptionCount> Spellings = {
    "--type",    "--kind",   "--level",  "--count", "--block", "--seed", "--students",
    "--set",     "--mark",   "--round",  "--x87",   "--fit",   "--hex",  "--digits",
    "--answers", "--export", "--output", "--lang",  "--json",  "--csv"};

}  // namespace

// Takes exactly one option. A combination such as TypeOption | JsonOption equals no single bit, so
// it runs through the loop to the assertion.
std::string_view OptionSpelling(Option option) {
  for (unsigned i = 0; i < OptionCount; ++i) {
    if (option == 1u << i) return Spellings[i];
  }
  assert(false && "one option at a time");
  // Reached only where assertions are compiled out; the empty text then stands for an option
  // without a spelling.
  return "";
}

// The span looks at the constant array itself, so it stays valid after the call and may be kept.
std::span<const CommandEntry> CommandTable() { return Table; }

// Null for an unknown name, which callers must test. The match is exact and minds case: "Calc" is
// not found, though Nearest then suggests calc. The rows of demo and help are found like the
// others, so a result does not mean there is a Command to run.
const CommandEntry* CommandNamed(std::string_view name) {
  for (const CommandEntry& entry : Table) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

const CommandEntry& EntryOf(Command command) {
  for (const CommandEntry& entry : Table) {
    // An empty optional equals no Command, so the rows of demo and help are passed over.
    if (entry.command == command) return entry;
  }
  assert(false && "every command has its row");
  // Keeps the return type a reference: without assertions, a Command that lacks a row would get
  // the first row, to-hex.
  return Table.front();
}

std::string UsageText() {
  std::string text = "usage:\n";
  for (const CommandEntry& entry : Table) {
    std::string name(entry.name);
    // Pads short names to seven letters so that the synopses line up: "calc" gets three blanks.
    // The max matters for "exercise" and "quantize", which have eight letters and would lose the
    // last one if resized to seven.
    name.resize(std::max<std::size_t>(name.size(), 7), ' ');
    // A synopsis of several lines goes in unchanged; its later lines are not indented here.
    text += "    mantika " + name + " " + entry.synopsis + "\n";
  }
  // --version is not a row of the table, so it is added by hand. The prose below names commands
  // and defaults in words and does not follow the table when a row changes.
  return text +
         "    mantika --version\n"
         "TYPE is single, double or extended, the windows' types, or half, bfloat16, quad, e5m2\n"
         "or e4m3, read correctly rounded (-t for short); all is the windows' three, every all\n"
         "eight. With no operand, or the operand -, each line of standard input is one input.\n"
         "inspect shows what the bytes of a value really hold: fields and class, the exact value,\n"
         "its neighbours, the shortest text and, for typed numbers, how the reading rounded them.\n"
         "explain converts a decimal number by hand, step by step (single unless --type says\n"
         "otherwise), or with --hex takes bytes apart. calc computes an expression step by\n"
         "step, each operation rounded once (double unless --type says otherwise). demo runs\n"
         "one of the console demonstrations, or lists them. exercise writes tasks to practise\n"
         "on (single unless --type says otherwise), check says whether an answer is right\n"
         "and, if not, which step went wrong, and results checks a class's hand-in codes.\n"
         "Each command answers --help with its own options and an example; man mantika\n"
         "documents them all, with the exit codes and the JSON keys.\n";
}

std::string CommandHelpText(const CommandEntry& entry) {
  // The description follows the synopsis directly and supplies its own line ends.
  std::string text =
      "usage: mantika " + std::string(entry.name) + " " + entry.synopsis + "\n" + entry.description;
  // "  -t, --type TYPE  text", every further line of the text under its first; the column
  // wider where a spelling needs it.
  std::size_t width = 17;
  // The widest spelling sets the column for the whole command, so this pass must finish before the
  // first option is written. "-t, --type TYPE" has 15 letters and fits the usual 17 with two
  // blanks; exercise's "-o, --output PATH" has 17 and moves the column to 19.
  for (const OptionHelp& option : entry.optionHelp) {
    width = std::max(width, std::string_view(option.spelling).size() + 2);
  }
  for (const OptionHelp& option : entry.optionHelp) {
    std::string spelling = option.spelling;
    // Only ever pads, as width is at least two more than the longest spelling.
    spelling.resize(width, ' ');
    text += "  " + spelling;
    for (const char* c = option.text; *c != '\0'; ++c) {
      text += *c;
      // The two extra blanks match those written before the spelling, so with a width of 17 the
      // further lines start after 19 blanks, right under the first. A text that ended in "\n"
      // would leave a line of blanks here.
      if (*c == '\n') text += std::string(width + 2, ' ');
    }
    text += "\n";
  }
  // Empty notes add nothing, not even a blank line, and the line end after the example is supplied
  // here. A command without options, such as help, goes from its description straight to this
  // point.
  return text + entry.notes + "example: " + entry.example + "\n";
}

}  // namespace mantika
