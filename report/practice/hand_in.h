// A student's answers to a set, handed in as one line of text without a server, and the
// class's results from the codes: every answer checked again, a table of students × tasks,
// the steps most often wrong. A code carries a checksum against damage in copying; with no
// secret on the page it cannot prove who wrote it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer_check.h"
#include "exercise.h"
#include "json_writer.h"
#include "words.h"

namespace mantika {

struct HandIn {
  TaskSet set;
  std::string student;
  std::vector<std::string> answers;  // task by task from the first, "" for none
};

// "MK1.<the set, the name and the answers, a line each, in base64url>.<CRC-32 in hex>".
std::string HandInCode(const HandIn& handIn);
// Nothing for a text that is no code whole: a checksum that fails, a set that is none.
std::optional<HandIn> ReadHandInCode(std::string_view code);

struct ResultCell {
  bool answered = false;
  AnswerCheck check;
};

struct StudentResult {
  std::string student;
  std::string set;  // its id
  std::vector<ResultCell> cells;
  int right = 0;
};

struct ClassResults {
  std::vector<StudentResult> students;
  // Codes never counted: the code's first characters, and why.
  enum Refusal { Damaged, OtherSet };
  std::vector<std::pair<std::string, Refusal>> refused;
  std::vector<std::pair<StepTopic, int>> wrongSteps;  // most frequent first
  std::size_t taskCount = 0;
};

// The codes (blank ones left out), each answer checked again; `expected` the set (or any of
// its students' variants) that alone counts.
ClassResults ResultsOf(const std::vector<std::string>& codes,
                       const std::optional<TaskSet>& expected);

// The table in lines (each cell "right", "—" for none, or the first wrong step's number in
// the legend below it), then the steps most often wrong and the codes refused; or as CSV.
void WriteResultsLines(LineSink& out, const ClassResults& results, Language language);
void WriteResultsCsv(LineSink& out, const ClassResults& results, Language language);
// {"students": [{"student", "set", "right", "cells": [{"answered", "verdict", "step",
// "step_name"}]}], "wrong_steps": [{"step", "name", "count"}], "refused": [{"code",
// "reason"}], "csv"}: the page's teacher's view, the CSV for it to save.
void WriteResultsJson(JsonWriter& json, const ClassResults& results, Language language);

}  // namespace mantika
