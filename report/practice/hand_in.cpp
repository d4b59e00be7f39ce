/*
 * Packs a student's answers to a task set into one line of text, reads such lines back and
 * tabulates a class's results from them. HandInCode joins the set, the name and the answers into a
 * payload, which goes out in base64url with a CRC-32 after it; ReadHandInCode undoes these steps
 * in reverse and refuses a line at the first one that fails. ResultsOf makes the tasks again from
 * the set named in the code and marks the answers afresh, so a code carries no verdicts. The three
 * writers show the same ClassResults as aligned text, CSV or JSON.
 */
#include "hand_in.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "crc32.h"
#include "explained_steps.h"
#include "problem.h"
#include "text.h"

namespace mantika {

namespace {

// A character's position here is its 6-bit digit value, for writing and reading alike, so a change
// of order makes codes already handed out unreadable.
constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view Prefix = "MK1.";

// Each three bytes become four digits. A shorter last group gives one digit more than it has bytes
// and no "=" padding: "Ma" becomes "TWE".
std::string Base64Url(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    const std::size_t digits = std::min<std::size_t>(bytes.size() - i, 3) + 1;
    for (std::size_t d = 0; d < digits; ++d) text += Alphabet[(n >> (18 - 6 * d)) & 63];
  }
  return text;
}

// Gathers 6 bits a character and takes out a byte whenever 8 are there. Bits left at the end are
// dropped: "TWE" is 18 bits, two bytes and 2 bits over. Older bits run off the top of `n`, which
// does no harm, since only the lowest ones are read.
std::optional<std::string> FromBase64Url(std::string_view text) {
  // One character over a multiple of four is only 6 bits, too few for a byte, so no encoding has
  // this length.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string bytes;
  std::uint32_t n = 0;
  int bits = 0;
  for (const char c : text) {
    const std::size_t v = Alphabet.find(c);
    if (v == std::string_view::npos) return std::nullopt;
    n = (n << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((n >> bits) & 0xFF);
    }
  }
  return bytes;
}

// Leading zeros stay, so 0x2a gives "0000002a"; the ninth char is for the terminator. The checksum
// is compared as this text, which makes capital hex digits a mismatch.
std::string Hex8(std::uint32_t v) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", v);
  return text;
}

// A set with no student's variant: what a class's codes are compared by.
std::string BaseSet(TaskSet set) {
  // `set` is a copy, so the caller's variant stays as it was.
  set.variant = 0;
  return TaskSetText(set);
}

// A CSV field: quoted where it holds a comma, a quote or a line end.
std::string Csv(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  // A quote inside a quoted field is written twice: a"b becomes "a""b".
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

void Line(LineSink& out, const std::string& text) {
  out.Append(text);
  out.EndLine();
}

std::string Excerpt(std::string_view code) {
  return std::string(code.substr(0, 24)) + (code.size() > 24 ? "…" : "");
}

}  // namespace

// The payload is the set on line one, the name on line two, then an answer a line. An answer's
// place is what ties it to its task, so an empty one still takes its line.
std::string HandInCode(const HandIn& handIn) {
  std::string payload = TaskSetText(handIn.set) + "\n" + StudentName(handIn.student);
  for (std::string answer : handIn.answers) {
    // A line end inside an answer would move the later answers on to the wrong tasks, so it
    // becomes a space.
    std::replace(answer.begin(), answer.end(), '\n', ' ');
    std::replace(answer.begin(), answer.end(), '\r', ' ');
    payload += "\n" + answer;
  }
  return std::string(Prefix) + Base64Url(payload) + "." + Hex8(Crc32(payload));
}

// Spaces, tabs and a final carriage return around the code, as pasting may leave, are taken off
// first; anything else out of place gives nothing.
std::optional<HandIn> ReadHandInCode(std::string_view code) {
  while (!code.empty() && (code.front() == ' ' || code.front() == '\t')) code.remove_prefix(1);
  while (!code.empty() && (code.back() == ' ' || code.back() == '\t' || code.back() == '\r'))
    code.remove_suffix(1);
  if (code.substr(0, Prefix.size()) != Prefix) return std::nullopt;
  code.remove_prefix(Prefix.size());
  // The prefix with its own dot is gone by now and the alphabet has no dot, so the last dot is the
  // one before the checksum.
  const std::size_t dot = code.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::optional<std::string> payload = FromBase64Url(code.substr(0, dot));
  // The order matters: the payload must exist before it is dereferenced, and the CRC is over the
  // decoded bytes, as HandInCode computes it.
  if (!payload || Hex8(Crc32(*payload)) != code.substr(dot + 1) || !IsUtf8(*payload))
    return std::nullopt;
  const std::vector<std::string> lines = SplitLines(*payload);
  // The set and the name are required, while answers may be missing. Testing for fewer than two
  // lines first keeps the unsigned `size() - 2` from wrapping round.
  if (lines.size() < 2 || lines.size() - 2 > static_cast<std::size_t>(MaxCount))
    return std::nullopt;
  const std::optional<TaskSet> set = ReadTaskSet(lines[0]);
  if (!set) return std::nullopt;
  return HandIn{*set, lines[1], std::vector<std::string>(lines.begin() + 2, lines.end())};
}

// Goes through the codes in their order, sending each that is not blank either to `refused` or to
// `students`. Wrong answers are counted by step over the whole class on the way.
ClassResults ResultsOf(const std::vector<std::string>& codes,
                       const std::optional<TaskSet>& expected) {
  ClassResults results;
  std::map<StepTopic, int> wrong;
  for (const std::string& code : codes) {
    if (code.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::optional<HandIn> handIn = ReadHandInCode(code);
    if (!handIn) {
      results.refused.push_back({Excerpt(code), ClassResults::Damaged});
      continue;
    }
    // Both sides are compared with the variant set to 0, so students with different variants of
    // one set count together. Without `expected` codes from different sets are accepted side by
    // side.
    if (expected && BaseSet(handIn->set) != BaseSet(*expected)) {
      results.refused.push_back({Excerpt(code), ClassResults::OtherSet});
      continue;
    }
    StudentResult student{handIn->student, TaskSetText(handIn->set), {}, 0};
    // As many tasks are made as the code has answers. The loop below indexes the answers by task,
    // so there must be no more tasks than that.
    const std::vector<Task> tasks =
        MakeTasks(handIn->set, static_cast<int>(handIn->answers.size()));
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      ResultCell cell;
      const std::string& answer = handIn->answers[i];
      cell.answered = answer.find_first_not_of(" \t") != std::string::npos;
      if (cell.answered) {
        cell.check = CheckAnswer(tasks[i], answer, U'.');
        if (cell.check.verdict == AnswerCheck::Right) ++student.right;
        // Unreadable answers add to neither the right ones nor the wrong steps.
        if (cell.check.verdict == AnswerCheck::Wrong) ++wrong[cell.check.step];
      }
      student.cells.push_back(cell);
    }
    // Codes may hold different numbers of answers; the longest sets the number of task columns.
    results.taskCount = std::max(results.taskCount, student.cells.size());
    results.students.push_back(std::move(student));
  }
  results.wrongSteps.assign(wrong.begin(), wrong.end());
  // The map gives the steps in StepTopic order and the stable sort keeps it among equal counts, so
  // the same codes list their steps the same way each time.
  std::stable_sort(results.wrongSteps.begin(), results.wrongSteps.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return results;
}

void WriteResultsLines(LineSink& out, const ClassResults& r, Language l) {
  // A wrong answer's cell is the letter of its step in the legend, the most frequent first.
  const auto letterOf = [&](StepTopic step) {
    for (std::size_t i = 0; i < r.wrongSteps.size(); ++i) {
      // The place in `wrongSteps` chooses the letter: 0 is A, 1 is B. Cells and legend both ask
      // this function, so they agree.
      if (r.wrongSteps[i].first == step) return std::string(1, static_cast<char>('A' + i % 26));
    }
    return std::string("?");
  };
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> head = {Say(l, {"student", "ученик"}), Say(l, {"set", "набор"}),
                                   Say(l, {"right", "верно"})};
  for (std::size_t i = 1; i <= r.taskCount; ++i) head.push_back(std::to_string(i));
  rows.push_back(head);
  for (const StudentResult& s : r.students) {
    std::vector<std::string> row = {s.student, s.set,
                                    std::to_string(s.right) + "/" + std::to_string(s.cells.size())};
    for (const ResultCell& c : s.cells) {
      // `answered` is tested first, because a blank answer was never checked and its verdict means
      // nothing.
      row.push_back(!c.answered                                  ? "·"
                    : c.check.verdict == AnswerCheck::Right      ? "+"
                    : c.check.verdict == AnswerCheck::Unreadable ? "?"
                                                                 : letterOf(c.check.step));
    }
    rows.push_back(row);
  }
  out.Append(AlignedColumns(rows));
  Line(out, Say(l, {"+ right, · no answer, ? cannot be read; the first wrong step:",
                    "+ верно, · нет ответа, ? не читается; первый неверный шаг:"}));
  for (std::size_t i = 0; i < r.wrongSteps.size(); ++i) {
    Line(out, "  " + letterOf(r.wrongSteps[i].first) + "  " +
                  StepTopicWords(r.wrongSteps[i].first, l) + ": " +
                  std::to_string(r.wrongSteps[i].second));
  }
  for (const auto& [excerpt, why] : r.refused) {
    Line(out,
         Say(l, {"not counted: ", "не учтён: "}) + excerpt + " (" +
             Say(l, why == ClassResults::Damaged ? Words{"damaged: its checksum fails",
                                                         "повреждён: контрольная сумма не сходится"}
                                                 : Words{"from another set", "из другого набора"}) +
             ")");
  }
}

// The status column tells the two kinds of row apart: "counted" for a student, "damaged" or "other
// set" for a refused code.
void WriteResultsCsv(LineSink& out, const ClassResults& r, Language l) {
  std::string head = "student,set,status,right";
  for (std::size_t i = 1; i <= r.taskCount; ++i) head += ",task " + std::to_string(i);
  Line(out, head);
  for (const StudentResult& s : r.students) {
    std::string row = Csv(s.student) + "," + s.set + ",counted," + std::to_string(s.right);
    for (const ResultCell& c : s.cells) {
      row +=
          "," + Csv(!c.answered                                  ? "none"
                    : c.check.verdict == AnswerCheck::Right      ? "right"
                    : c.check.verdict == AnswerCheck::Unreadable ? "unreadable"
                                                                 : StepTopicWords(c.check.step, l));
    }
    Line(out, row);
  }
  for (const auto& [excerpt, why] : r.refused) {
    // A refused code has no student, so that field is empty and the excerpt stands in the set
    // column.
    Line(out,
         "," + Csv(excerpt) + "," + (why == ClassResults::Damaged ? "damaged" : "other set") + ",");
  }
}

void WriteResultsJson(JsonWriter& json, const ClassResults& r, Language l) {
  json.BeginObject();
  json.Key("students");
  json.BeginArray();
  for (const StudentResult& s : r.students) {
    json.BeginObject();
    json.Key("student");
    json.String(s.student);
    json.Key("set");
    json.String(s.set);
    json.Key("right");
    json.Integer(s.right);
    json.Key("cells");
    json.BeginArray();
    for (const ResultCell& c : s.cells) {
      json.BeginObject();
      json.Key("answered");
      json.Bool(c.answered);
      json.Key("verdict");
      // A blank answer has a null verdict, so a reader can tell it from one that was checked.
      json.StringOrNull(c.answered ? std::optional<std::string>(VerdictCode(c.check.verdict))
                                   : std::nullopt);
      // The step means something only for a wrong answer; otherwise both step keys are null.
      const bool wrong = c.answered && c.check.verdict == AnswerCheck::Wrong;
      json.Key("step");
      json.StringOrNull(wrong ? std::optional<std::string>(StepTopicCode(c.check.step))
                              : std::nullopt);
      json.Key("step_name");
      json.StringOrNull(wrong ? std::optional<std::string>(StepTopicWords(c.check.step, l))
                              : std::nullopt);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.Key("wrong_steps");
  json.BeginArray();
  for (const auto& [step, count] : r.wrongSteps) {
    json.BeginObject();
    json.Key("step");
    json.String(StepTopicCode(step));
    json.Key("name");
    json.String(StepTopicWords(step, l));
    json.Key("count");
    json.Integer(count);
    json.EndObject();
  }
  json.EndArray();
  json.Key("refused");
  json.BeginArray();
  for (const auto& [excerpt, why] : r.refused) {
    json.BeginObject();
    json.Key("code");
    json.String(excerpt);
    json.Key("reason");
    json.String(why == ClassResults::Damaged ? "damaged" : "other_set");
    json.EndObject();
  }
  json.EndArray();
  // The CSV is written in full to memory and goes into the JSON as one string, the same text
  // WriteResultsCsv gives elsewhere.
  StringLines csv;
  WriteResultsCsv(csv, r, l);
  json.Key("csv");
  json.String(csv.text());
  WriteProblemKeys(json, nullptr);
  json.EndObject();
}

}  // namespace mantika
