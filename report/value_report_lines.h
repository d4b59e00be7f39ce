// An inspection as labelled text lines, for people at a terminal.
#pragma once

#include <string_view>

#include "value_report.h"
#include "json_writer.h"

namespace mantika {

// Exact values cut to `digits` significant digits with "…" when digits > 0.
void WriteInspectionLines(TextSink& out, std::string_view input, const Inspection& in,
                          int digits);

}  // namespace mantika
