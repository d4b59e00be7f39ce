// An inspection as one JSON object. Its keys, in this order, are the command line's
// `inspect --json` and the page's data: input, type, the field keys, the value keys, error.
#pragma once

#include <optional>
#include <string_view>

#include "json_writer.h"
#include "problem.h"
#include "value_report.h"

namespace mantika {

// The keys "bytes" to "window_class", into the object open now.
void WriteFieldKeys(JsonWriter& json, const Inspection& in);

void WriteInspectionJson(JsonWriter& json, std::string_view input, const Inspection& in);

// The object of an input that gave no value: every key null but input, type (null when no
// type was known) and error, with the error's code and values after it.
void WriteInspectionErrorJson(JsonWriter& json, std::string_view input,
                              std::optional<RealKind> kind, const Problem& problem,
                              ProblemWording wording = {});

}  // namespace mantika
