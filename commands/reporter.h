// Where a command's findings go: text lines, or with --json one JSON object each. The way is
// chosen once, so that a command says what it found and never how it is written.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "analysis.h"
#include "answer_check.h"
#include "calculation.h"
#include "commands.h"
#include "exercise.h"
#include "explanation.h"
#include "json_writer.h"
#include "mx_block.h"
#include "problem.h"
#include "value_report.h"
#include "value_table.h"

namespace mantika {

class Reporter {
 public:
  virtual ~Reporter() = default;
  // to-hex's bytes or to-dec's decimal text under `key`, or the problem instead; to-dec says
  // whether its text is the exact value, where that is known.
  virtual void Value(std::string_view input, const char* key, std::string_view value,
                     const Problem* problem, std::optional<bool> exact) = 0;
  // analyse: the panel and the fields beside it, or what kept it from showing them.
  virtual void Analysis(const AnalysisView& view, const Inspection& fields) = 0;
  virtual void Error(const Problem& problem) = 0;
  virtual void Inspected(std::string_view input, const Inspection& in) = 0;
  virtual void InspectionError(std::string_view input, std::optional<RealKind> kind,
                               const Problem& problem) = 0;
  virtual void Explained(std::string_view input, const Explanation& x) = 0;
  virtual void BytesExplained(std::string_view input, const Inspection& in) = 0;
  // `bytes`: the input was to be a hex text (explain --hex).
  virtual void ExplanationError(std::string_view input, std::optional<RealKind> kind, bool bytes,
                                const Problem& problem) = 0;
  virtual void Calculated(const Calculation& c) = 0;
  // `named`: the type is named before the message (calc in several types).
  virtual void CalculationError(std::string_view input, RealKind kind, bool x87, bool named,
                                const Problem& problem) = 0;
  virtual void Checked(const Task& task, std::string_view answer, const AnswerCheck& check) = 0;
  virtual void CheckError(std::string_view input, const Problem& problem) = 0;
  // The set's tasks; `student` names the student a variant is for.
  virtual void Worksheet(const TaskSet& set, const std::string* student) = 0;
  virtual void Table(const ValueTable& table) = 0;
  virtual void Quantized(const MxQuantization& q) = 0;
  // How many steps an explanation keeps: every one for JSON, the shown ones for text.
  virtual StepNumbers Steps() const = 0;
};

// The reporter of text lines, or with --json of JSON objects, into `out`, held in place: one
// is made for every line of input, so it is made without an allocation.
class HeldReporter {
 public:
  HeldReporter(const Options& o, LineSink& out);
  ~HeldReporter();
  HeldReporter(const HeldReporter&) = delete;
  HeldReporter& operator=(const HeldReporter&) = delete;
  Reporter& operator*() const { return *reporter_; }
  Reporter* operator->() const { return reporter_; }

 private:
  alignas(std::max_align_t) unsigned char storage_[4 * sizeof(void*)];
  Reporter* reporter_;
};
inline HeldReporter ReporterFor(const Options& o, LineSink& out) { return HeldReporter(o, out); }

}  // namespace mantika
