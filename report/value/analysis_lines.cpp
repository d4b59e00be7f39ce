/*
 * Prints the panel's fields as text lines; a field with neither kind of text reads "none".
 */
#include "analysis_lines.h"

namespace mantika {

void WriteAnalysisLines(TextSink& out, const AnalysisView& view) {
  for (const PanelField& f : PanelFields(view)) {
    out.Append(f.name);
    out.Append(": ");
    out.Append(f.text ? ToUtf8(*f.text) : f.ascii ? f.ascii : "none");
    out.Append("\n");
  }
  out.Append("\n");
}

}  // namespace mantika
