// The analysis panel as text lines or one JSON object, for the command line.
#pragma once

#include <string>

#include "analysis.h"

namespace mantika {

// One "label: value" line per panel field, in the panel's order, then an empty line.
std::string AnalysisLines(const AnalysisView& view);
// One JSON object on one line, without the line end.
std::string AnalysisJson(const AnalysisView& view);
std::string JsonString(const std::string& utf8);

}  // namespace mantika
