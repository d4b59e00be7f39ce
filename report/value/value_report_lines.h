// An inspection as labelled text lines, for people at a terminal.
#pragma once

#include <string>
#include <string_view>

#include "json_writer.h"
#include "value_report.h"

namespace mantika {

// An exact value (plain decimal) with more than `digits` (> 0) significant digits as
// d.ddd…e±k; unchanged otherwise, and for digits <= 0.
std::string CutDigits(const std::string& exact, int digits);

// Exact values cut to `digits` significant digits with "…" when digits > 0; every number
// written with the mark.
void WriteInspectionLines(TextSink& out, std::string_view input, const Inspection& in, int digits,
                          char32_t mark);

}  // namespace mantika
