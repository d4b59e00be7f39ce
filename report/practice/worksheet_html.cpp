/*
 * Builds printable HTML from sets of tasks and sends it to a sink line by line. The document
 * writer puts the head, the style and the body around the section writer, which a page with its
 * own frame can call alone. For each sheet the section writer makes the tasks from the set and the
 * count, then puts under each question either an empty box or the answer with its steps. Question,
 * answer, step and student texts are escaped before tags go around them.
 */
#include "worksheet_html.h"

#include "class_words.h"
#include "exercise_lines.h"
#include "field_texts.h"
#include "real_fields.h"

namespace mantika {

namespace {

// Black on white at 11 points; the page's margins leave A4's and Letter's width alike room
// for 180 mm of text. A task is never cut between pages, and each sheet begins a page.
constexpr const char* Style = R"(
*{box-sizing:border-box}
html{color:#000;background:#fff}
body{font:11pt/1.4 "DejaVu Sans",Arial,sans-serif;max-width:180mm;margin:0 auto;padding:8mm 0}
@page{margin:14mm 15mm}
@media print{body{padding:0}}
.ws-sheet+.ws-sheet{break-before:page}
.ws-head{border-bottom:2px solid #000;margin-bottom:4mm}
h1{font-size:15pt;margin:0 0 1mm}
.ws-facts{margin:0 0 2mm}
.ws-name{margin:0 0 2mm;font-size:12pt}
.ws-blank{display:inline-block;min-width:80mm;border-bottom:1px solid #000}
ol.ws-tasks{list-style:none;margin:0;padding:0}
.ws-task{break-inside:avoid;page-break-inside:avoid;border-bottom:1px solid #000;padding:2.5mm 0}
.ws-id{font:9pt "DejaVu Sans Mono",monospace;margin:0}
.ws-question{margin:1mm 0}
.ws-bits{font:11pt "DejaVu Sans Mono",monospace;letter-spacing:.08em;margin:1mm 0}
.ws-room{border:1px dashed #000;margin-top:1.5mm;height:30mm}
.ws-room.tall{height:42mm}.ws-room.low{height:22mm}.ws-room.short{height:10mm}
.ws-answer{font-weight:bold;margin:1mm 0}
.ws-steps{margin:1mm 0 0;padding-left:7mm;font-size:10pt}
.ws-steps p{margin:0 0 0 4mm}
)";

// Room to work by hand, by what the task asks: a class of the room's box.
const char* RoomClass(const Task& task) {
  // The second class name overrides the 30 mm of ws-room, as its selector is the more specific:
  // tall gives 42 mm, low 22 and short 10. A kind not listed here keeps the 30 mm.
  switch (task.kind) {
    case TaskKind::ToBytes:
    case TaskKind::Operation:
    case TaskKind::Convert:
      return "ws-room tall";
    case TaskKind::Classify:
      return "ws-room short";
    case TaskKind::Format:
    case TaskKind::TableRow:
      return "ws-room low";
    default:
      return "ws-room";
  }
}

void Line(LineSink& out, const std::string& text) {
  out.Append(text);
  out.EndLine();
}

}  // namespace

std::string QuestionHtml(const Task& task, Language l, char32_t mark) {
  std::string html = "<p class=\"ws-question\">" + HtmlText(TaskQuestion(task, l, mark)) + "</p>";
  // The bits are decoded by the type of the task's set, so the pattern must belong to that type.
  // Other tasks get the question's paragraph alone.
  if (GivesPattern(task)) {
    const RealKind kind = task.id.set.type;
    html += "<p class=\"ws-bits\">" +
            HtmlText(BitGroupsText(kind, DecodeFields(kind, task.pattern))) + "</p>";
  }
  return html;
}

std::string StepsHtml(const Task& task, Language l, char32_t mark) {
  std::string html = "<ol class=\"ws-steps\">";
  for (const ExplainedStep& step : TaskSteps(task, l, mark).steps) {
    html += "<li>" + HtmlText(step.text);
    // The details go inside the step's own list item, before it closes, so they do not take
    // numbers of their own.
    for (const std::string& detail : step.details) html += "<p>" + HtmlText(detail) + "</p>";
    html += "</li>";
  }
  return html + "</ol>";
}

// Works byte by byte, which is sound for UTF-8: the bytes of its longer characters are all above
// ASCII and pass unchanged. Apply it once only, as R&D becomes R&amp;D, and a second pass would
// give R&amp;amp;D. The apostrophe is left as it is, so an attribute holding this text needs
// double quotes.
std::string HtmlText(std::string_view text) {
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

const char* WorksheetStyle() { return Style; }

void WriteWorksheetHtml(LineSink& out, const std::vector<WorksheetOf>& sheets, int count, bool key,
                        Language l, char32_t mark) {
  // The title names the set only when there is exactly one sheet; otherwise it is the bare word.
  const std::string title =
      Say(l, key ? Words{"Answer key", "Ответы"} : Words{"Worksheet", "Задания"}) +
      (sheets.size() == 1 ? " " + TaskSetText(sheets[0].set) : "");
  Line(out, "<!DOCTYPE html>");
  Line(out, std::string("<html lang=\"") + (l == Language::Russian ? "ru" : "en") + "\">");
  // The charset stands before the title, which may hold Cyrillic letters.
  Line(out, "<head><meta charset=\"utf-8\"><title>" + HtmlText(title) + "</title>");
  // The style goes in unescaped: HTML does not decode entities inside a style element, so escaped
  // quotes would spoil the font names.
  Line(out, std::string("<style>") + Style + "</style></head>");
  Line(out, "<body>");
  WriteWorksheetSections(out, sheets, count, key, l, mark);
  Line(out, "</body></html>");
}

void WriteWorksheetSections(LineSink& out, const std::vector<WorksheetOf>& sheets, int count,
                            bool key, Language l, char32_t mark) {
  for (const WorksheetOf& sheet : sheets) {
    const TaskSet& set = sheet.set;
    Line(out, "<div class=\"ws-sheet\">");
    Line(out, "<div class=\"ws-head\"><h1>" +
                  Say(l, key ? Words{"Answer key ", "Ответы "} : Words{"Worksheet ", "Задания "}) +
                  HtmlText(TaskSetText(set)) + "</h1>");
    // A set without a kind leaves out that part and its comma, giving the type and then the level.
    Line(out, "<p class=\"ws-facts\">" + HtmlText(TypeName(set.type)) + ", " +
                  (set.kind ? std::string(TaskKindName(*set.kind)) + ", " : "") +
                  Say(l, {"level ", "уровень "}) + std::to_string(set.level) + "</p>");
    // The blank line to write on appears only when no student is set; an empty name still counts
    // as one.
    Line(out, "<p class=\"ws-name\">" + Say(l, {"Name: ", "Имя: "}) +
                  (sheet.student ? "<strong>" + HtmlText(*sheet.student) + "</strong>"
                                 : "<span class=\"ws-blank\"></span>") +
                  "</p></div>");
    Line(out, "<ol class=\"ws-tasks\">");
    for (const Task& task : MakeTasks(set, count)) {
      const std::string id = TaskIdText(task.id);
      // The number printed is the task's own index, since the style turns the list's numbering
      // off. The same id text labels the element and is shown to the reader.
      Line(out, "<li class=\"ws-task\" id=\"" + id + "\"><p class=\"ws-id\">" +
                    std::to_string(task.id.index) + ". " + id + "</p>");
      Line(out, QuestionHtml(task, l, mark));
      if (!key) {
        // Without the key the item is closed here and the rest of the loop skipped; with it, the
        // item stays open until after the steps.
        Line(out, std::string("<div class=\"") + RoomClass(task) + "\"></div></li>");
        continue;
      }
      Line(out, "<p class=\"ws-answer\">" + Say(l, {"Answer: ", "Ответ: "}) +
                    HtmlText(AnswerWords(task, l, mark)) + "</p>");
      Line(out, StepsHtml(task, l, mark) + "</li>");
    }
    Line(out, "</ol></div>");
  }
}

}  // namespace mantika
