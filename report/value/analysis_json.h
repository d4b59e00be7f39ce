// The analysis panel as one JSON object: its fields by name, in the panel's order.
#pragma once

#include "analysis.h"
#include "json_writer.h"

namespace mantika {

void WritePanelJson(JsonWriter& json, const AnalysisView& view);

}  // namespace mantika
