// An inspection as one JSON object. Its keys, in this order, are the command line's
// `inspect --json` and the page's data: input, type, the field keys, the value keys, error.
#pragma once

#include <optional>
#include <string_view>

#include "value_report.h"
#include "json_writer.h"

namespace mantika {

// The keys "bytes" to "window_class", into the object open now.
void WriteFieldKeys(JsonWriter& json, const Inspection& in);

void WriteInspectionJson(JsonWriter& json, std::string_view input, const Inspection& in);

// The object of an input that gave no value: every key null but input, type (null when no
// type was known) and error.
void WriteInspectionErrorJson(JsonWriter& json, std::string_view input,
                              std::optional<RealKind> kind, std::string_view error);

}  // namespace mantika
