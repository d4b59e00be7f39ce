// Writes mantika's bash completion from the command table: the commands, each one's options,
// the type names each takes, the kinds and levels of tasks and the demonstrations.
#include <cstdio>
#include <string>

#include "command_table.h"
#include "console_programs.h"
#include "exercise.h"
#include "real_format.h"
#include "rounding_words.h"

using namespace mantika;

// Gathers word lists from the program's own tables, then pastes them into a fixed bash script.
// Returns 2 for a wrong argument count and 1 if the file cannot be written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_completion FILE\n");
    return 2;
  }
  std::string commands, optionCases, typeCases, demos;
  for (const CommandEntry& c : CommandTable()) {
    commands += std::string(c.name) + " ";
    // An entry with no command behind it is still offered as a first word, but gets no arm in the
    // options case.
    if (!c.command) continue;
    std::string options;
    for (unsigned i = 0; i < OptionCount; ++i) {
      // Options are single bits, numbered from 0 without gaps, so shifting through OptionCount
      // meets each one.
      const auto option = static_cast<Option>(1u << i);
      if (c.options & option) options += std::string(OptionSpelling(option)) + " ";
    }
    // One arm of a bash case. The trailing blank after each option keeps it apart from the --help
    // added here.
    optionCases += "    " + std::string(c.name) + ") options=\"" + options + "--help\" ;;\n";
  }
  std::string all, windows;
  for (int k = 0; k < NamedKindCount; ++k)
    all += std::string(k ? " " : "") + TypeName(KindAt(k));
  // Takes the first X87KindCount types, so those must come first in KindAt's order.
  for (int k = 0; k < X87KindCount; ++k)
    windows += std::string(k ? " " : "") + TypeName(KindAt(k));
  std::string anyType, windowsOnly;
  for (const CommandEntry& c : CommandTable()) {
    // The names are joined into one bash pattern, as in "a | b". A command in neither group keeps
    // the plain list of all types. Each group needs at least one command, since bash takes no
    // empty pattern.
    if (AnyTypeTaken(c.types)) {
      anyType += std::string(anyType.empty() ? "" : " | ") + std::string(c.name);
    } else if (c.types == Types::WindowsOnly) {
      windowsOnly += std::string(windowsOnly.empty() ? "" : " | ") + std::string(c.name);
    }
  }
  std::string modes;
  for (int m = 0; m < RoundingModeCount; ++m) {
    modes += std::string(m ? " " : "") + RoundingModeCode(static_cast<RoundingMode>(m));
  }
  std::string kinds;
  for (int k = 0; k < TaskKindCount; ++k) {
    kinds += std::string(k ? " " : "") + TaskKindName(static_cast<TaskKind>(k));
  }
  std::string levels;
  for (int level = 1; level <= MaxLevel; ++level)
    levels += std::string(level > 1 ? " " : "") + std::to_string(level);
  for (const runtime::ConsoleProgram& p : runtime::ConsolePrograms) {
    demos += std::string(demos.empty() ? "" : " ") + p.name;
  }
  // The script looks at the previous word first: after an option that takes a value it offers
  // values, or nothing, and returns. Only then come the command's options, and those only once the
  // current word starts with a dash. The any-type arm adds to the list of types, while the
  // windows-only arm replaces it.
  const std::string script =
      "# bash completion for mantika\n"
      "_mantika() {\n"
      "  local cur prev\n"
      "  cur=${COMP_WORDS[COMP_CWORD]}\n"
      "  prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
      "    COMPREPLY=($(compgen -W \"" +
      commands +
      "--help --version\" -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  case $prev in\n"
      "    --type | -t)\n"
      "      local types=\"" +
      all +
      "\"\n"
      "      case ${COMP_WORDS[1]} in\n"
      "        " +
      anyType +
      ") types=\"$types all every\" ;;\n"
      "        " +
      windowsOnly + ") types=\"" + windows +
      "\" ;;\n"
      "      esac\n"
      "      COMPREPLY=($(compgen -W \"$types\" -- \"$cur\"))\n"
      "      return\n"
      "      ;;\n"
      "    --lang)\n"
      "      COMPREPLY=($(compgen -W \"en ru\" -- \"$cur\"))\n"
      "      return\n"
      "      ;;\n"
      "    --round)\n"
      "      COMPREPLY=($(compgen -W \"" +
      modes +
      "\" -- \"$cur\"))\n"
      "      return\n"
      "      ;;\n"
      "    --kind)\n"
      "      COMPREPLY=($(compgen -W \"" +
      kinds +
      "\" -- \"$cur\"))\n"
      "      return\n"
      "      ;;\n"
      "    --level)\n"
      "      COMPREPLY=($(compgen -W \"" +
      levels +
      "\" -- \"$cur\"))\n"
      "      return\n"
      "      ;;\n"
      "    --mark | --digits | --count | --seed) return ;;\n"
      "  esac\n"
      "  local options\n"
      "  case ${COMP_WORDS[1]} in\n" +
      optionCases +
      "    demo)\n"
      "      [ \"$COMP_CWORD\" -eq 2 ] && COMPREPLY=($(compgen -W \"" +
      demos +
      "\" -- \"$cur\"))\n"
      "      return\n"
      "      ;;\n"
      "  esac\n"
      "  [[ $cur == -* ]] && COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
      "}\n"
      "complete -F _mantika mantika\n";
  FILE* out = std::fopen(argv[1], "w");
  // The text is buffered, so a full disk may show only at fclose; its result counts as part of the
  // write.
  if (!out || std::fputs(script.c_str(), out) < 0 || std::fclose(out) != 0) {
    std::fprintf(stderr, "make_completion: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
