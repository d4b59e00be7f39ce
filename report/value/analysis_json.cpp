/*
 * Writes the panel's fields as one JSON object; a field's window text comes before its ASCII text,
 * else null.
 */
#include "analysis_json.h"

namespace mantika {

void WritePanelJson(JsonWriter& json, const AnalysisView& view) {
  json.BeginObject();
  for (const PanelField& f : PanelFields(view)) {
    json.Key(f.name);
    if (f.text) {
      json.String(ToUtf8(*f.text));
    } else if (f.ascii) {
      json.String(f.ascii);
    } else {
      json.Null();
    }
  }
  json.EndObject();
}

}  // namespace mantika
