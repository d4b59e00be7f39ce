// mantika's arguments read against the command table: the command, its options and its
// inputs, or the usage error to report (a code and the message).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "commands.h"

namespace mantika {

struct UsageError {
  std::string code;  // "unknown_command", "unknown_option", "bad_type", ...
  std::string message;
};

// What the arguments leave to the process: the locale's decimal mark and language.
struct ArgumentDefaults {
  char32_t mark = U'.';
  Language language = Language::English;
  std::uint32_t seed = 0;  // exercise's set without --seed: a new one each time
};

// The name nearest to a mistyped one, at most two letters changed, added or left out.
std::optional<std::string> Nearest(const std::string& typed, const std::vector<std::string>& names);
// "unknown command 'x'", with the nearest command where there is one.
std::string UnknownCommandMessage(const std::string& name);
// "to-hex, to-dec, ...": every command, in the table's order.
std::string CommandNames();

// The arguments after the program's name, for every command but demo (which the process
// runs itself); --help and --version are answered before.
std::variant<Options, UsageError> ParseArguments(const std::vector<std::string>& args,
                                                 const ArgumentDefaults& defaults);

}  // namespace mantika
