/*
 * Turns what a command found into output on a LineSink, either as text lines or as JSON objects.
 * HeldReporter looks at the json option once, builds one of the two reporters inside its own
 * storage, and from then on calls reach it through the virtual interface. Both reporters hold no
 * results of their own: a call formats its arguments at once, mostly through the writers of the
 * included headers, and passes them to the sink. They keep only references to the options and the
 * sink, so both must outlive the reporter. Problems from either reporter are worded by the same
 * WordingOf, so text and JSON agree on languages.
 */
#include "reporter.h"

#include <new>

#include "analysis_json.h"
#include "analysis_lines.h"
#include "calculation_json.h"
#include "calculation_lines.h"
#include "command_table.h"
#include "exercise_json.h"
#include "exercise_lines.h"
#include "explanation_json.h"
#include "explanation_lines.h"
#include "field_texts.h"
#include "mx_block_json.h"
#include "mx_block_lines.h"
#include "value_report_json.h"
#include "value_report_lines.h"
#include "value_table_json.h"
#include "value_table_lines.h"

namespace mantika {

namespace {

// "single: " before an error of one of several types.
std::string Named(std::optional<RealKind> kind) {
  // No kind gives an empty string, so callers can put the result before "error: " without a test:
  // "single: error: ..." with a kind, "error: ..." without.
  return kind ? std::string(TypeName(*kind)) + ": " : std::string();
}

// The command line words its problems in English with its notes in the output's language (a
// command that speaks only English, without --lang, notes in English); the page asks for them
// in its own language, without the notes on the command line's options.
ProblemWording WordingOf(const Options& o) {
  if (o.problemWords) return {*o.problemWords, std::nullopt};
  // The entry's options are a bit mask. For a command without the LangOption bit, o.language is
  // ignored here even if it holds another language.
  const bool speaks = (EntryOf(o.command).options & LangOption) != 0;
  return {Language::English, speaks ? o.language : Language::English};
}

class LinesReporter final : public Reporter {
 public:
  LinesReporter(const Options& o, LineSink& out) : o_(o), out_(out) {}

  // Text output carries only the value or the problem; the input, the key and the exactness are
  // left unnamed because only the JSON form writes them. When a problem is given, the value is not
  // read.
  void Value(std::string_view, const char*, std::string_view value, const Problem* problem,
             std::optional<bool>) override {
    if (problem) {
      out_.Append("error: ");
      AppendProblemText(out_, *problem, WordingOf(o_));
      out_.EndLine();
    } else {
      Line(value);
    }
  }
  void Analysis(const AnalysisView& view, const Inspection&) override {
    WriteAnalysisLines(out_, view);
  }
  void Error(const Problem& problem) override {
    Line("error: " + ProblemText(problem, WordingOf(o_)));
  }
  void Inspected(std::string_view input, const Inspection& in) override {
    WriteInspectionLines(out_, input, in, o_.digits, o_.mark);
    out_.EndLine();
  }
  void InspectionError(std::string_view, std::optional<RealKind> kind,
                       const Problem& problem) override {
    Line(Named(kind) + "error: " + ProblemText(problem, WordingOf(o_)));
  }
  void Explained(std::string_view input, const Explanation& x) override {
    WriteExplanationLines(out_, input, x, o_.language, o_.mark);
    out_.EndLine();
  }
  void BytesExplained(std::string_view input, const Inspection& in) override {
    WriteBytesExplanationLines(out_, input, in, o_.language, o_.mark);
    out_.EndLine();
  }
  void ExplanationError(std::string_view, std::optional<RealKind> kind, bool,
                        const Problem& problem) override {
    Line(Named(kind) + "error: " + ProblemText(problem, WordingOf(o_)));
  }
  void Calculated(const Calculation& c) override {
    WriteNumberedSteps(out_, CalculationSteps(c, o_.language, o_.mark, o_.digits));
    out_.EndLine();
  }
  void CalculationError(std::string_view, RealKind kind, bool, bool named,
                        const Problem& problem) override {
    // The kind is always passed, but it becomes a prefix only when `named` is set; otherwise an
    // empty optional makes Named return nothing.
    Line(Named(named ? std::optional<RealKind>(kind) : std::nullopt) +
         "error: " + ProblemText(problem, WordingOf(o_)));
  }
  void Checked(const Task& task, std::string_view, const AnswerCheck& check) override {
    // The verdict begins with its task's id, so that many answers' verdicts read apart.
    const std::vector<std::string> lines = CheckLines(task, check, o_.language);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Only the first line gets the id; for three lines the output is "id: first", "second",
      // "third".
      Line(i == 0 ? TaskIdText(task.id) + ": " + lines[i] : lines[i]);
    }
  }
  void CheckError(std::string_view, const Problem& problem) override {
    Line("error: " + ProblemText(problem, WordingOf(o_)));
  }
  void Quantized(const MxQuantization& q) override {
    WriteQuantizationLines(out_, q, o_.mark, o_.language);
  }
  void Table(const ValueTable& table) override {
    // The csv option is looked at only in this reporter, so when JSON is chosen as well, JSON wins
    // and the table comes out as objects.
    if (o_.csv) {
      WriteTableCsv(out_, table);
    } else {
      WriteTableLines(out_, table, o_.mark, o_.language);
    }
  }
  void Worksheet(const TaskSet& set, const std::string* student) override {
    WriteWorksheetLines(out_, set, o_.count, o_.answers, o_.language, o_.mark, student);
  }
  StepNumbers Steps() const override { return StepNumbers::Shown; }

 private:
  void Line(std::string_view text) {
    out_.Append(text);
    out_.EndLine();
  }
  const Options& o_;
  LineSink& out_;
};

class JsonReporter final : public Reporter {
 public:
  JsonReporter(const Options& o, LineSink& out) : o_(o), out_(out) {}

  // The key is written in either case, with null in place of the value on a problem, so a reader
  // finds the same key in every object.
  void Value(std::string_view input, const char* key, std::string_view value,
             const Problem* problem, std::optional<bool> exact) override {
    JsonWriter json(out_);
    BeginInputObject(json, input, o_.kind);
    json.Key(key);
    if (problem) {
      json.Null();
    } else {
      json.String(value);
    }
    // Only to-dec's objects have "exact". Null there means that exactness is not known, which
    // differs from false.
    if (o_.command == Command::ToDec) {
      json.Key("exact");
      if (exact) {
        json.Bool(*exact);
      } else {
        json.Null();
      }
    }
    // The problem pointer is handed on even when it is null; that is how the closing call learns
    // whether there was a problem.
    EndInputObject(json, problem, WordingOf(o_));
    out_.EndLine();
  }
  void Analysis(const AnalysisView& view, const Inspection& fields) override {
    // The panel's texts, and beside them the fields as typed values.
    JsonWriter json(out_);
    json.BeginObject();
    json.Key("panel");
    WritePanelJson(json, view);
    WriteFieldKeys(json, fields);
    json.EndObject();
    out_.EndLine();
  }
  void Error(const Problem& problem) override {
    JsonWriter json(out_);
    json.BeginObject();
    WriteProblemKeys(json, &problem, WordingOf(o_));
    json.EndObject();
    out_.EndLine();
  }
  void Inspected(std::string_view input, const Inspection& in) override {
    JsonWriter json(out_);
    WriteInspectionJson(json, input, in);
    out_.EndLine();
  }
  void InspectionError(std::string_view input, std::optional<RealKind> kind,
                       const Problem& problem) override {
    JsonWriter json(out_);
    WriteInspectionErrorJson(json, input, kind, problem, WordingOf(o_));
    out_.EndLine();
  }
  void Explained(std::string_view input, const Explanation& x) override {
    JsonWriter json(out_);
    WriteExplanationJson(json, input, x);
    out_.EndLine();
  }
  void BytesExplained(std::string_view input, const Inspection& in) override {
    JsonWriter json(out_);
    WriteBytesExplanationJson(json, input, in);
    out_.EndLine();
  }
  void ExplanationError(std::string_view input, std::optional<RealKind> kind, bool bytes,
                        const Problem& problem) override {
    JsonWriter json(out_);
    // The failed input is reported through the writer that matches the request, since a hex text
    // and a number have separate error writers.
    if (bytes) {
      WriteBytesExplanationErrorJson(json, input, kind, problem, WordingOf(o_));
    } else {
      WriteExplanationErrorJson(json, input, kind, problem, WordingOf(o_));
    }
    out_.EndLine();
  }
  // Unlike its neighbours, this hands over the sink itself and neither makes a JsonWriter nor ends
  // a line here.
  void Calculated(const Calculation& c) override { WriteCalculationJson(out_, c); }
  void CalculationError(std::string_view input, RealKind kind, bool x87, bool,
                        const Problem& problem) override {
    JsonWriter json(out_);
    WriteCalculationErrorJson(json, input, kind, x87, problem, WordingOf(o_));
    out_.EndLine();
  }
  void Checked(const Task& task, std::string_view answer, const AnswerCheck& check) override {
    JsonWriter json(out_);
    WriteCheckJson(json, task, answer, check, o_.language);
    out_.EndLine();
  }
  void CheckError(std::string_view input, const Problem& problem) override {
    JsonWriter json(out_);
    json.BeginObject();
    json.Key("input");
    json.String(input);
    json.Key("verdict");
    // A task or answer that could not be read still gets a "verdict" key, so a reader can branch
    // on that key before looking at the problem.
    json.String("unreadable");
    WriteProblemKeys(json, &problem, WordingOf(o_));
    json.EndObject();
    out_.EndLine();
  }
  void Quantized(const MxQuantization& q) override {
    // One object a block, each on its own line and with a fresh writer; a quantization without
    // blocks writes nothing.
    for (std::size_t i = 0; i < q.blocks.size(); ++i) {
      JsonWriter json(out_);
      WriteBlockJson(json, q, i);
      out_.EndLine();
    }
  }
  void Table(const ValueTable& table) override {
    for (const TableRow& row : table.rows) {
      JsonWriter json(out_);
      WriteTableRowJson(json, table, row);
      out_.EndLine();
    }
    // The summary follows the rows as the last line, and is written even when the table has no
    // rows.
    JsonWriter json(out_);
    WriteTableSummaryJson(json, table);
    out_.EndLine();
  }
  void Worksheet(const TaskSet& set, const std::string* student) override {
    // The tasks are made here from the set and the count, and each becomes its own line that also
    // receives the student, so a line can be read without the others.
    for (const Task& task : MakeTasks(set, o_.count)) {
      JsonWriter json(out_);
      WriteTaskJson(json, task, o_.answers, o_.language, o_.mark, student);
      out_.EndLine();
    }
  }
  StepNumbers Steps() const override { return StepNumbers::All; }

 private:
  const Options& o_;
  LineSink& out_;
};

}  // namespace

HeldReporter::HeldReporter(const Options& o, LineSink& out) {
  // Each reporter holds two references and a virtual table pointer, typically 24 bytes with 8-byte
  // pointers, against 32 bytes of storage. A new member that outgrows the storage stops the build
  // here instead of overwriting what follows it.
  static_assert(sizeof(LinesReporter) <= sizeof storage_ &&
                sizeof(JsonReporter) <= sizeof storage_);
  if (o.json) {
    // Placement new builds the object in storage_, so reporter_ points into this very
    // HeldReporter. A bytewise copy would point into the old one, which is why copying is deleted.
    reporter_ = new (storage_) JsonReporter(o, out);
  } else {
    reporter_ = new (storage_) LinesReporter(o, out);
  }
}

// The destructor is called by hand because the object was built in place; `delete` would try to
// free memory that belongs to the HeldReporter. The call is virtual, so it ends whichever reporter
// was built.
HeldReporter::~HeldReporter() { reporter_->~Reporter(); }

}  // namespace mantika
