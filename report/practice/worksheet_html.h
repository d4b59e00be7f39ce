// Worksheets as one self-contained HTML document for print: each set (each student's) on
// pages of its own, the student's name or a line for it, the set's id, each task with room to
// work (or, for the key, its answer and the steps to it); a print stylesheet that fits A4 and
// Letter, black on white, no task cut between pages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exercise.h"
#include "json_writer.h"
#include "words.h"

namespace mantika {

struct WorksheetOf {
  TaskSet set;
  std::optional<std::string> student;  // a variant's student
};

// `key`: the answers and their steps in place of the room to work.
void WriteWorksheetHtml(LineSink& out, const std::vector<WorksheetOf>& sheets, int count, bool key,
                        Language language, char32_t mark);
// The document's parts, for a page that prints them itself: its stylesheet, and the sheets'
// sections.
const char* WorksheetStyle();
void WriteWorksheetSections(LineSink& out, const std::vector<WorksheetOf>& sheets, int count,
                            bool key, Language language, char32_t mark);

// Text as HTML writes it: & < > " escaped.
std::string HtmlText(std::string_view text);

// A task's question as HTML: its paragraph, and the bits of a pattern it gives.
std::string QuestionHtml(const Task& task, Language language, char32_t mark);
// The steps to its answer as an HTML list, each step's details under it.
std::string StepsHtml(const Task& task, Language language, char32_t mark);

}  // namespace mantika
