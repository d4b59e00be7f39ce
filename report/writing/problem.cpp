/*
 * Adds an error's keys to the JSON object the caller has open, writing each value in the JSON form
 * of the type its variant holds.
 */
#include "problem.h"

namespace mantika {

void WriteProblemKeys(JsonWriter& json, const Problem* problem) {
  json.Key("error");
  if (!problem) return json.Null();
  json.String(problem->message);
  json.Key("error_code");
  json.String(problem->code);
  for (const auto& [name, value] : problem->values) {
    // These names share the object with the caller's keys, so they must differ from those and from
    // "error" and "error_code".
    json.Key(name);
    if (const bool* b = std::get_if<bool>(&value)) {
      json.Bool(*b);
    } else if (const std::int64_t* n = std::get_if<std::int64_t>(&value)) {
      json.Integer(*n);
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
      json.String(*s);
    } else {
      json.BeginArray();
      for (const std::string& item : std::get<std::vector<std::string>>(value)) json.String(item);
      json.EndArray();
    }
  }
}

}  // namespace mantika
