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

namespace mantika {

struct Options {
  Command command = Command::ToHex;
  std::optional<RealKind> kind;  // none: every type (inspect), single or every type (explain)
  bool everyKind = false;        // --type all or every
  bool everyFormat = false;      // --type every: the formats beyond the x87's too
  char32_t mark = U'.';
  bool fit = false;
  bool json = false;
  bool hex = false;
  bool x87 = false;  // calc: single and double computed on the x87
  int digits = 0;  // significant digits of exact values in text output; 0: all
  Language language = Language::English;  // explain's, calc's, exercise's and check's text
  // exercise: the set, and whether the answers are written
  std::optional<TaskKind> taskKind;
  int level = 1;
  int count = 10;
  std::uint32_t seed = 0;
  bool answers = false;
  std::vector<std::string> inputs;
};

// What analyse says of a type it does not take.
inline constexpr const char* AnalyseTakesX87Only =
    "analyse shows the windows' panel, which knows single, double and extended only";

// One input; gives false when it did not give a value (an error line was written instead).
// check's input is a task's id and the answer after it.
bool RunCommand(const Options& o, std::string_view input, LineSink& out);

// exercise: the worksheet of the options' set.
void WriteWorksheet(const Options& o, LineSink& out);

// check: one input, "TASK ANSWER"; 0 for a right answer, 1 for a wrong one, 2 when the task
// or the answer cannot be read.
int CheckInput(const Options& o, std::string_view input, LineSink& out);

}  // namespace mantika
