// An error as data: what went wrong as a code with its values, which each face words in its
// own language, beside the English words the command line writes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "json_writer.h"

namespace mantika {

struct Problem {
  using Value = std::variant<bool, std::int64_t, std::string, std::vector<std::string>>;
  std::string code;  // "not_a_number", "length", "bad_characters", ...
  std::vector<std::pair<std::string, Value>> values;
  std::string message;
};

// "error": the message, "error_code": the code, then each value under its name; for no
// problem "error": null alone.
void WriteProblemKeys(JsonWriter& json, const Problem* problem);

}  // namespace mantika
