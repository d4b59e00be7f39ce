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
.sheet+.sheet{break-before:page}
header{border-bottom:2px solid #000;margin-bottom:4mm}
h1{font-size:15pt;margin:0 0 1mm}
.facts{margin:0 0 2mm}
.name{margin:0 0 2mm;font-size:12pt}
.blank{display:inline-block;min-width:80mm;border-bottom:1px solid #000}
ol.tasks{list-style:none;margin:0;padding:0}
.task{break-inside:avoid;page-break-inside:avoid;border-bottom:1px solid #000;padding:2.5mm 0}
.id{font:9pt "DejaVu Sans Mono",monospace;margin:0}
.question{margin:1mm 0}
.bits{font:11pt "DejaVu Sans Mono",monospace;letter-spacing:.08em;margin:1mm 0}
.room{border:1px dashed #000;margin-top:1.5mm;height:30mm}
.room.tall{height:42mm}.room.low{height:22mm}.room.short{height:10mm}
.answer{font-weight:bold;margin:1mm 0}
.steps{margin:1mm 0 0;padding-left:7mm;font-size:10pt}
.steps p{margin:0 0 0 4mm}
)";

// Room to work by hand, by what the task asks: a class of the room's box.
const char* RoomClass(const Task& task) {
  switch (task.kind) {
    case TaskKind::ToBytes:
    case TaskKind::Operation:
    case TaskKind::Convert:
      return "room tall";
    case TaskKind::Classify:
      return "room short";
    case TaskKind::Format:
    case TaskKind::TableRow:
      return "room low";
    default:
      return "room";
  }
}

void Line(LineSink& out, const std::string& text) {
  out.Append(text);
  out.EndLine();
}

}  // namespace

std::string QuestionHtml(const Task& task, Language l, char32_t mark) {
  std::string html = "<p class=\"question\">" + HtmlText(TaskQuestion(task, l, mark)) + "</p>";
  if (GivesPattern(task)) {
    const RealKind kind = task.id.set.type;
    html += "<p class=\"bits\">" + HtmlText(BitGroupsText(kind, DecodeFields(kind, task.pattern))) +
            "</p>";
  }
  return html;
}

std::string StepsHtml(const Task& task, Language l, char32_t mark) {
  std::string html = "<ol class=\"steps\">";
  for (const ExplainedStep& step : TaskSteps(task, l, mark).steps) {
    html += "<li>" + HtmlText(step.text);
    for (const std::string& detail : step.details) html += "<p>" + HtmlText(detail) + "</p>";
    html += "</li>";
  }
  return html + "</ol>";
}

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

void WriteWorksheetHtml(LineSink& out, const std::vector<WorksheetOf>& sheets, int count, bool key,
                        Language l, char32_t mark) {
  const std::string title =
      Say(l, key ? Words{"Answer key", "Ответы"} : Words{"Worksheet", "Задания"}) +
      (sheets.size() == 1 ? " " + TaskSetText(sheets[0].set) : "");
  Line(out, "<!DOCTYPE html>");
  Line(out, std::string("<html lang=\"") + (l == Language::Russian ? "ru" : "en") + "\">");
  Line(out, "<head><meta charset=\"utf-8\"><title>" + HtmlText(title) + "</title>");
  Line(out, std::string("<style>") + Style + "</style></head>");
  Line(out, "<body>");
  for (const WorksheetOf& sheet : sheets) {
    const TaskSet& set = sheet.set;
    Line(out, "<section class=\"sheet\">");
    Line(out, "<header><h1>" +
                  Say(l, key ? Words{"Answer key ", "Ответы "} : Words{"Worksheet ", "Задания "}) +
                  HtmlText(TaskSetText(set)) + "</h1>");
    Line(out, "<p class=\"facts\">" + HtmlText(TypeName(set.type)) + ", " +
                  (set.kind ? std::string(TaskKindName(*set.kind)) + ", " : "") +
                  Say(l, {"level ", "уровень "}) + std::to_string(set.level) + "</p>");
    Line(out, "<p class=\"name\">" + Say(l, {"Name: ", "Имя: "}) +
                  (sheet.student ? "<strong>" + HtmlText(*sheet.student) + "</strong>"
                                 : "<span class=\"blank\"></span>") +
                  "</p></header>");
    Line(out, "<ol class=\"tasks\">");
    for (const Task& task : MakeTasks(set, count)) {
      const std::string id = TaskIdText(task.id);
      Line(out, "<li class=\"task\" id=\"" + id + "\"><p class=\"id\">" +
                    std::to_string(task.id.index) + ". " + id + "</p>");
      Line(out, QuestionHtml(task, l, mark));
      if (!key) {
        Line(out, std::string("<div class=\"") + RoomClass(task) + "\"></div></li>");
        continue;
      }
      Line(out, "<p class=\"answer\">" + Say(l, {"Answer: ", "Ответ: "}) +
                    HtmlText(task.asks == Asks::Class ? ClassWords(task.valueClass, l)
                                                      : AnswerText(task, mark)) +
                    "</p>");
      Line(out, StepsHtml(task, l, mark) + "</li>");
    }
    Line(out, "</ol></section>");
  }
  Line(out, "</body></html>");
}

}  // namespace mantika
