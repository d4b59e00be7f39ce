// The per-input work of mantika's subcommands: one input (an operand or a line) in, its
// lines of output out. No global state but the module variables; any bytes are a valid input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_table.h"
#include "exercise.h"
#include "explanation_lines.h"
#include "json_writer.h"
#include "real_format.h"
#include "rounding.h"

namespace mantika {

struct Options {
  Command command = Command::ToHex;
  std::optional<RealKind> kind;  // none: every type (inspect), single or every type (explain)
  bool everyKind = false;        // --type all or every
  bool everyFormat = false;      // --type every: the formats beyond the x87's too
  char32_t mark = U'.';
  bool fit = false;
  bool json = false;
  bool csv = false;
  int blockSize = 32;  // quantize: the numbers of a block
  bool hex = false;
  bool x87 = false;       // calc: single and double computed on the x87
  int x87Precision = 64;  // --x87=24|53|64: its precision control
  // --round: every reading (and calc's every operation) correctly rounded in the mode; none:
  // the windows' types as the windows read them, the others to nearest, ties to even.
  std::optional<RoundingMode> round;
  int digits = 0;  // significant digits of exact values in text output; 0: all
  Language language = Language::English;  // explain's, calc's, exercise's and check's text
  // The page's: problems worded in its language, without the notes on the command line's
  // options. None: the command line's own wording.
  std::optional<Language> problemWords;
  // exercise: the set, and whether the answers are written
  std::optional<TaskKind> taskKind;
  int level = 1;
  int count = 10;
  std::uint32_t seed = 0;
  // --students: the file of names; the command line reads it into `students`, one set each.
  // results --set: the set whose codes count.
  std::optional<TaskSet> expectedSet;
  std::optional<std::string> studentsFile;
  std::vector<std::string> students;
  bool answers = false;
  // --export: the worksheet as a document of that format ("html"); -o: where it goes.
  std::optional<std::string> exportFormat;
  std::optional<std::string> outputPath;
  std::vector<std::string> inputs;
};

// One input of the options' command, answered into `out` (the command table's handler of the
// command); the exit status: 0 when it gave a value, else 1, and check's own (0 right, 1 wrong,
// 2 when the task or the answer cannot be read). check's input is a task's id and the answer
// after it; exercise takes none and writes the options' worksheet.
int RunCommand(const Options& o, std::string_view input, LineSink& out);

// exercise --export into a folder: one file a set (a student's each), its name the set's id
// (SET.html, with --answers SET-key.html) and its whole text.
struct ExportFile {
  std::string name;
  std::string text;
};
std::vector<ExportFile> ExerciseExportFiles(const Options& o);

// The handlers, one a command.
int RunToHex(const Options& o, std::string_view input, LineSink& out);
int RunToDec(const Options& o, std::string_view input, LineSink& out);
int RunAnalyse(const Options& o, std::string_view input, LineSink& out);
int RunInspect(const Options& o, std::string_view input, LineSink& out);
int RunExplain(const Options& o, std::string_view input, LineSink& out);
int RunCalc(const Options& o, std::string_view input, LineSink& out);
int RunExercise(const Options& o, std::string_view input, LineSink& out);
int RunCheck(const Options& o, std::string_view input, LineSink& out);
int RunTable(const Options& o, std::string_view input, LineSink& out);
// quantize's input is every number, blanks and line ends between them.
int RunQuantize(const Options& o, std::string_view input, LineSink& out);
// results: the input is the codes, a line each.
int RunResults(const Options& o, std::string_view input, LineSink& out);

// The type a command takes when none is named, from the command table.
inline RealKind DefaultKind(const Options& o) { return *DefaultKindOf(EntryOf(o.command).types); }

}  // namespace mantika
