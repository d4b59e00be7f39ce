// An inspection as labelled text lines or as one JSON object (its keys are documented in the
// README).
#pragma once

#include <string>

#include "value_report.h"

namespace mantika {

// Exact values cut to `digits` significant digits with "…" when digits > 0.
std::string InspectionLines(const std::string& input, const Inspection& in, int digits);
std::string InspectionJson(const std::string& input, const Inspection& in);
// The object of an input that gave no value: every key null but input, type and error.
std::string InspectionErrorJson(const std::string& input, const char* type,
                                const std::string& error);
// The keys from "bytes" to "window_class", each followed by ", ".
std::string FieldKeys(const Inspection& in);

}  // namespace mantika
