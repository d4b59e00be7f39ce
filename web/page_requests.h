// What the page asks of the core, as one text in and one text out: the command line's
// conversions and inspection with their JSON, and the converter boxes as the windows fill
// them. Nothing is raised: every answer, errors included, is text.
#pragma once

#include <string>
#include <string_view>

namespace mantika {

// A request is four lines and the input: the command, the type ("" for the command's
// default, as on the command line: the windows' three for inspect, single for explain; "all"
// for the windows' three, "every" for all eight), the
// decimal mark, the options separated by blanks ("hex", "fit", "refuse"), then the input
// itself, which may hold any bytes.
//
// Commands: "inspect", "analyse" and "explain" answer as `mantika` answers with --json,
// "to-hex" and "to-dec" with their one line; "window-to-hex" and
// "window-to-dec" answer with a JSON object of what the converter boxes show; "calc" with
// calc's JSON lines ("x87" as an option). The page's own: "steps", "weight", "specials",
// "compose", "convert" (the input "FROM HEX": a pattern of the type FROM rounded once to the
// type asked for), and "arithmetic" (an expression's steps worded for the page, "ru" and "x87"
// as options). Practice: "practice" gives a set's tasks without their answers (the input a
// set's id, "s2-7", or with a type "KIND LEVEL SEED", KIND a kind's name or "mixed"), "solution"
// one task's answer and steps (the input its id), and "check" (the command table's) the verdict on
// "TASK ANSWER"; "ru" words them in Russian. An unknown command or type gives {"error": ...}.
std::string AnswerRequest(std::string_view request);

// The tasks of a set on the page.
inline constexpr int PageTaskCount = 10;

}  // namespace mantika
