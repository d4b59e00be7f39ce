// The analysis panel as text lines, for the command line.
#pragma once

#include "analysis.h"
#include "json_writer.h"

namespace mantika {

// One "name: value" line per panel field, in the panel's order, then an empty line.
void WriteAnalysisLines(TextSink& out, const AnalysisView& view);

}  // namespace mantika
