#include "commands.h"

#include <cstdio>
#include <cstring>

#include "analysis.h"
#include "analysis_json.h"
#include "analysis_lines.h"
#include "answer_check.h"
#include "calculation.h"
#include "calculation_json.h"
#include "calculation_lines.h"
#include "decimal_reading.h"
#include "errors.h"
#include "escaped_text.h"
#include "exercise_json.h"
#include "exercise_lines.h"
#include "explanation.h"
#include "explanation_json.h"
#include "explanation_lines.h"
#include "field_texts.h"
#include "hand_in.h"
#include "hex_box_reading.h"
#include "hex_codec.h"
#include "hex_line.h"
#include "json_writer.h"
#include "platform_export.h"
#include "problem.h"
#include "real_class.h"
#include "reporter.h"
#include "value_report.h"
#include "value_report_json.h"
#include "value_report_lines.h"
#include "worksheet_html.h"
#include "zip_archive.h"

namespace mantika {

namespace {

Problem NotUtf8() { return {ProblemCode::NotUtf8, {}}; }

// What to do instead when a NaN or an infinity is typed: they have no decimal text to read.
bool NamesNonNumber(std::string_view input) {
  std::string word;
  for (char c : input) {
    if (c != ' ' && c != '+' && c != '-')
      word += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return word == "nan" || word == "inf" || word == "infinity";
}

// The window's message, with the input as an error line may show it; `hint`: for a NaN or
// an infinity typed, what to do instead.
Problem NotANumber(std::string_view input, bool hint) {
  Problem p{ProblemCode::NotANumber, {}};
  p.quotes.push_back({"input", QuotedInput(input)});
  if (hint && NamesNonNumber(input)) {
    p.values.push_back({"nan_or_infinity", true});
    p.notes.push_back(ProblemNote::NanOrInfinity);
  }
  return p;
}

// A text that is no number with the mark given but reads with the other common one ('.' for
// ',', ',' for anything else): the problem says which mark it expects and how to choose the
// other.
template <typename Reads>
void AddMarkHint(Problem& p, const Options& o, std::string_view input, Reads reads) {
  const char32_t other = o.mark == U',' ? U'.' : U',';
  if (input.find(static_cast<char>(other)) == std::string_view::npos || !reads(other)) return;
  char bytes[4];
  const std::string mark(bytes, static_cast<std::size_t>(EncodeUtf8(o.mark, bytes)));
  const std::string otherMark(1, static_cast<char>(other));
  p.values.push_back({"mark", mark});
  p.values.push_back({"other_mark", otherMark});
  p.notes.push_back(ProblemNote::OtherMark);
}

// A decimal text with the hint when it reads with the other mark.
Problem NotANumberForMark(const Options& o, RealKind kind, std::string_view input, bool hint) {
  Problem p = NotANumber(input, hint);
  AddMarkHint(p, o, input, [&](char32_t other) {
    return ReadDecimal(kind, input, other, o.round).outcome != DecimalReading::NotANumber;
  });
  return p;
}

// "3 bytes given, single takes 4" for a hex text of the wrong length.
Problem LengthProblem(RealKind kind, std::size_t digits) {
  return {ProblemCode::Length,
          {{"given_digits", static_cast<std::int64_t>(digits)},
           {"takes_digits", std::int64_t{2} * ByteSize(kind)}},
          kind};
}

// The bad characters of a hex text: those of its head, or the first when the head has none.
std::vector<char32_t> BadCharacters(const HexLine& line) {
  std::vector<char32_t> bad;
  for (char32_t ch : line.head) {
    if (!HexDigitValue(ch)) bad.push_back(ch);
  }
  if (bad.empty() && line.firstBad) bad.push_back(*line.firstBad);
  return bad;
}

// "bad hex character 'G'", naming every one.
Problem BadCharacterProblem(const std::vector<char32_t>& bad) {
  std::vector<std::string> shown;
  for (const char32_t c : bad) shown.push_back(QuotedInput(ToUtf8(Text(1, c))));
  return {ProblemCode::BadCharacters, {{"characters", shown}}};
}

// A pattern with a bit set above the type's own (tf32 has 19 bits in three bytes).
Problem BitsBeyondProblem(RealKind kind) {
  return {ProblemCode::BitsBeyond, {{"pattern_bits", std::int64_t{BitCount(kind)}}}, kind};
}

// The analyse of a type it does not take.
Problem WindowsTypesOnly() { return {ProblemCode::WindowsTypesOnly, {}}; }

// Rejected texts and overflows are reported without raising anything, so that they cost no
// more than the texts that are accepted.
void NotValidText(const Options& o, std::string_view input, Reporter& report);

bool ToHex(const Options& o, std::string_view input, Reporter& report) {
  const DecimalReading r = ReadDecimal(*o.kind, input, o.mark, o.round);
  // A text read as a number is UTF-8 (its mark is, the rest is ASCII): only a text that is not
  // one is looked at for that.
  if (r.outcome == DecimalReading::NotANumber && !IsUtf8(input)) {
    NotValidText(o, input, report);
    return false;
  }
  const std::optional<Problem> problem = [&]() -> std::optional<Problem> {
    switch (r.outcome) {
      case DecimalReading::NotANumber:
        return NotANumberForMark(o, *o.kind, input, false);
      case DecimalReading::Overflow:
        return Problem{ProblemCode::Overflow, {}};
      case DecimalReading::NoSuchValue:
        return Problem{ProblemCode::NotInScale, {}, *o.kind};
      default:
        return std::nullopt;
    }
  }();
  const HexDigits bytes = problem ? HexDigits{} : ImageHexDigits(*o.kind, r.image);
  report.Value(input, "bytes", bytes.View(), problem ? &*problem : nullptr, std::nullopt);
  return !problem;
}

// The way back as the windows take it, with --fit as the answer to the length question;
// refused lengths and bad characters are errors. Gives false when the input gave no value.
bool ToDecimal(const Options& o, std::string_view input, const HexLine& line, Reporter& report) {
  const RealKind kind = *o.kind;
  // The windows' reading of the hex box, --fit answering its question.
  const HexBoxReading reading =
      ReadHexBox(kind, line.head, o.mark, o.fit ? std::optional<bool>(true) : std::nullopt);
  const auto failed = [&](const Problem& problem) {
    report.Value(input, "decimal", "", &problem, std::nullopt);
    return false;
  };
  const auto value = [&](const std::string& text, std::optional<bool> exact) {
    report.Value(input, "decimal", text, nullptr, exact);
    return true;
  };
  // A bad text is named as such before its length is; with --fit the window's way decides
  // (bad characters in a part it cuts off do not count).
  if (line.firstBad && !reading.fittedHexText) {
    return failed(BadCharacterProblem(BadCharacters(line)));
  }
  if (reading.question) {
    Problem p = LengthProblem(kind, line.count);
    p.notes.push_back(ProblemNote::LengthQuestion);
    return failed(p);
  }
  if (!reading.badCharacters.empty()) return failed(BadCharacterProblem(reading.badCharacters));
  if (!WithinPattern(kind, reading.image)) return failed(BitsBeyondProblem(kind));
  if (!IsX87(kind)) {
    // No window shows the type: the exact value where it is short, else the shortest text
    // that reads back, as the windows would write them.
    const Inspection in = InspectShortest(kind, reading.image, o.mark);
    const std::optional<ValueText> text = ValueTextOf(in, o.mark);
    return value(text                                   ? ToUtf8(text->text)
                 : in.valueClass == RealClass::Infinity ? (in.fields.sign ? "-INF" : "INF")
                                                        : "NAN",
                 text ? std::optional<bool>(text->exact) : std::nullopt);
  }
  if (!reading.decimalText) return failed(Problem{ProblemCode::InvalidOperation, {}});
  return value(ToUtf8(*reading.decimalText), std::nullopt);
}

// The analysis of a hex byte text of exactly the type's length, without questions.
bool Analyse(const Options& o, const HexLine& line, Reporter& report) {
  const RealKind kind = *o.kind;
  if (!IsX87(kind)) {
    report.Error(WindowsTypesOnly());
    return false;
  }
  const std::size_t need = 2 * static_cast<std::size_t>(ByteSize(kind));
  if (line.firstBad) {
    const std::string bad = QuotedInput(ToUtf8(Text(1, *line.firstBad)));
    Problem p{ProblemCode::NotAHexDigit, {{"characters", std::vector<std::string>{bad}}}};
    p.quotes.push_back({"character", bad});
    report.Error(p);
    return false;
  }
  if (line.count != need) {
    report.Error({ProblemCode::PanelLength,
                  {{"given_digits", static_cast<std::int64_t>(line.count)},
                   {"takes_digits", static_cast<std::int64_t>(need)}},
                  kind});
    return false;
  }
  const ByteImage image = HexTextToBytes(kind, line.head).image;
  report.Analysis(AnalyseImage(kind, image), InspectFields(kind, image));
  return true;
}

// The types a decimal text is read into, in the table's order: the one asked for, or the
// x87's three (all the eight with --type every).
std::vector<RealKind> KindsAsked(const Options& o) {
  if (o.kind) return {*o.kind};
  std::vector<RealKind> kinds;
  for (int k = 0; k < (o.everyFormat ? RealKindCount : X87KindCount); ++k)
    kinds.push_back(KindAt(k));
  return kinds;
}

// The types a command computes in: those asked for, or its own default.
std::vector<RealKind> KindsComputed(const Options& o) {
  if (o.kind || o.everyKind) return KindsAsked(o);
  return {DefaultKind(o)};
}

// The type of a hex text: the one asked for, or the first whose length it has.
std::optional<RealKind> HexKind(const Options& o, const HexLine& line) {
  if (o.kind) return o.kind;
  for (const RealKind kind : KindsAsked(o)) {
    if (line.count == 2 * static_cast<std::size_t>(ByteSize(kind))) {
      return kind;
    }
  }
  return std::nullopt;
}

// What each type takes, for a hex text of no type's length: "single takes 8, double 16 …".
std::string HexLengths(const Options& o) {
  std::string text;
  for (const RealKind kind : KindsAsked(o)) {
    text += (text.empty() ? "" : ", ") + std::string(TypeName(kind)) +
            (text.empty() ? " takes " : " ") + std::to_string(2 * ByteSize(kind));
  }
  return text;
}

// The bytes of a hex text of the type asked for, or of the type its length gives; an error
// line written instead when there are none.
std::optional<std::pair<RealKind, ByteImage>> HexInput(const Options& o, std::string_view input,
                                                       const HexLine& hex, Reporter& report) {
  const std::optional<RealKind> kind = HexKind(o, hex);
  // The error as the command reports it.
  const auto error = [&](std::optional<RealKind> type, const Problem& problem) {
    if (o.command == Command::Explain) {
      report.ExplanationError(input, type, true, problem);
    } else {
      report.InspectionError(input, type, problem);
    }
  };
  if (hex.firstBad) {
    error(kind, BadCharacterProblem(BadCharacters(hex)));
    return std::nullopt;
  }
  if (!kind) {
    Problem p{ProblemCode::NoTypeOfLength,
              {{"given_digits", static_cast<std::int64_t>(hex.count)}}};
    p.quotes.push_back({"lengths", HexLengths(o)});
    error(kind, p);
    return std::nullopt;
  }
  if (hex.count != 2 * static_cast<std::size_t>(ByteSize(*kind))) {
    error(kind, LengthProblem(*kind, hex.count));
    return std::nullopt;
  }
  const ByteImage image = HexTextToBytes(*kind, hex.head).image;
  if (!WithinPattern(*kind, image)) {
    error(kind, BitsBeyondProblem(*kind));
    return std::nullopt;
  }
  return std::pair{*kind, image};
}

bool Inspect(const Options& o, std::string_view input, const std::optional<HexLine>& hex,
             Reporter& report) {
  if (o.hex) {
    const auto bytes = HexInput(o, input, *hex, report);
    if (!bytes) return false;
    report.Inspected(input, InspectImage(bytes->first, bytes->second, o.mark));
    // With --type every, the other types of the same length too (half and bfloat16, say).
    for (const RealKind kind : KindsAsked(o)) {
      if (kind.named > bytes->first.named && ByteSize(kind) == ByteSize(bytes->first)) {
        report.Inspected(input, InspectImage(kind, HexTextToBytes(kind, hex->head).image, o.mark));
      }
    }
    return true;
  }
  bool good = true;
  for (const RealKind kind : KindsAsked(o)) {
    const TypedInspection typed = InspectTyped(kind, input, o.mark, o.round);
    if (typed.inspection) {
      report.Inspected(input, *typed.inspection);
      continue;
    }
    good = false;
    report.InspectionError(input, kind,
                           typed.overflow     ? Problem{ProblemCode::Overflow, {}}
                           : typed.notInScale ? Problem{ProblemCode::NotInScale, {}, kind}
                                              : NotANumberForMark(o, kind, input, true));
  }
  return good;
}

// A decimal text converted by hand for the type asked for (single when none is, the three
// for all), or with --hex the bytes taken apart.
bool Explain(const Options& o, std::string_view input, const std::optional<HexLine>& hex,
             Reporter& report) {
  if (o.hex) {
    const auto bytes = HexInput(o, input, *hex, report);
    if (!bytes) return false;
    report.BytesExplained(input, InspectImage(bytes->first, bytes->second, o.mark));
    return true;
  }
  bool good = true;
  for (const RealKind kind : KindsComputed(o)) {
    if (!HasDenormals(kind)) {
      report.ExplanationError(input, kind, false, Problem{ProblemCode::ScaleOnly, {}, kind});
      good = false;
      continue;
    }
    const std::optional<Explanation> x = ExplainTyped(kind, input, o.mark, report.Steps(), o.round);
    if (!x) {
      good = false;
      report.ExplanationError(
          input, kind, false,
          ReadDecimal(kind, input, o.mark, o.round).outcome != DecimalReading::NotANumber
              ? Problem{ProblemCode::TooManyPlaces, {{"limit", std::int64_t{40000}}}}
              : NotANumberForMark(o, kind, input, false));
      continue;
    }
    report.Explained(input, *x);
  }
  return good;
}

// An expression computed in the type asked for (double when none is, the three or the eight
// for all and every).
bool Calc(const Options& o, std::string_view input, Reporter& report) {
  bool good = true;
  const auto failed = [&](std::string_view text, RealKind kind, const Problem& problem) {
    report.CalculationError(text, kind, o.x87 && X87Computes(kind), o.everyKind, problem);
    good = false;
  };
  for (const RealKind kind : KindsComputed(o)) {
    if (!IsUtf8(input)) {
      failed(EscapedText(input, 0), kind, NotUtf8());
      good = false;
      continue;
    }
    const std::variant<Calculation, Problem> c =
        EvaluateExpression(input, kind, o.x87, o.mark, o.round, o.x87Precision);
    if (std::holds_alternative<Problem>(c)) {
      Problem p = std::get<Problem>(c);
      AddMarkHint(p, o, input, [&](char32_t other) {
        return std::holds_alternative<Calculation>(
            EvaluateExpression(input, kind, o.x87, other, o.round, o.x87Precision));
      });
      failed(input, kind, p);
      continue;
    }
    report.Calculated(std::get<Calculation>(c));
  }
  return good;
}

// inspect and explain take one hex number as programmers write it: 0x3F800000.
std::string_view WithoutHexPrefix(const Options& o, std::string_view input) {
  if (o.command != Command::Inspect && o.command != Command::Explain) return input;
  const std::size_t start = input.find_first_not_of(' ');
  if (start == std::string_view::npos || input.size() - start < 2 || input[start] != '0' ||
      (input[start + 1] != 'x' && input[start + 1] != 'X')) {
    return input;
  }
  return input.substr(start + 2);
}

int Check(const Options& o, std::string_view input, Reporter& report) {
  const auto unreadable = [&](std::string_view text, const Problem& problem) {
    report.CheckError(text, problem);
    return 2;
  };
  if (!IsUtf8(input)) return unreadable(EscapedText(input, 0), NotUtf8());
  // The id, then the answer after the first blank.
  const std::size_t start = input.find_first_not_of(" \t");
  const std::string_view rest = start == std::string_view::npos ? "" : input.substr(start);
  const std::size_t blank = std::min(rest.find_first_of(" \t"), rest.size());
  const std::string_view id = rest.substr(0, blank);
  const std::optional<TaskId> taskId = ReadTaskId(id);
  if (!taskId) {
    Problem p{ProblemCode::NoSuchTask, {{"task", std::string(id)}}};
    p.quotes.push_back({"task", QuotedInput(id)});
    return unreadable(input, p);
  }
  const Task task = MakeTask(*taskId);
  std::string_view answer = rest.substr(blank);
  answer.remove_prefix(std::min(answer.find_first_not_of(" \t"), answer.size()));
  const AnswerCheck check = CheckAnswer(task, answer, o.mark);
  report.Checked(task, answer, check);
  return check.verdict == AnswerCheck::Right ? 0 : check.verdict == AnswerCheck::Wrong ? 1 : 2;
}

// An input that is no valid text (or for a hex command no hex line), reported as its
// command reports an error.
void NotValidText(const Options& o, std::string_view input, Reporter& report) {
  const std::string shown = EscapedText(input, 0);
  switch (o.command) {
    case Command::Inspect:
      return report.InspectionError(shown, o.kind, NotUtf8());
    case Command::Explain:
      // Without a type, a decimal text is explained as the default type unless all were asked.
      return report.ExplanationError(
          shown, o.kind || o.hex || o.everyKind ? o.kind : std::optional<RealKind>(DefaultKind(o)),
          o.hex, NotUtf8());
    case Command::Analyse:
      return report.Error(NotUtf8());
    default: {
      const Problem problem = NotUtf8();
      return report.Value(shown, o.command == Command::ToHex ? "bytes" : "decimal", "", &problem,
                          std::nullopt);
    }
  }
}

// The commands of one text or hex line: the line read as the command takes it first.
int RunOnLine(const Options& o, std::string_view input, Reporter& report) {
  std::optional<HexLine> hex;
  if (o.command == Command::ToHex) return ToHex(o, input, report) ? 0 : 1;
  const bool textInput = (o.command == Command::Inspect || o.command == Command::Explain) && !o.hex;
  const std::size_t head = 2 * MaxByteSize + 1;
  const bool valid =
      textInput ? IsUtf8(input) : (hex = ReadHexLine(WithoutHexPrefix(o, input), head)).has_value();
  if (!valid) {
    NotValidText(o, input, report);
    return 1;
  }
  bool good = false;
  switch (o.command) {
    case Command::ToDec:
      good = ToDecimal(o, input, *hex, report);
      break;
    case Command::Analyse:
      good = Analyse(o, *hex, report);
      break;
    case Command::Explain:
      good = Explain(o, input, hex, report);
      break;
    default:
      good = Inspect(o, input, hex, report);
      break;
  }
  return good ? 0 : 1;
}

}  // namespace

int RunToHex(const Options& o, std::string_view input, LineSink& out) {
  return RunOnLine(o, input, *ReporterFor(o, out));
}
int RunToDec(const Options& o, std::string_view input, LineSink& out) {
  return RunOnLine(o, input, *ReporterFor(o, out));
}
int RunAnalyse(const Options& o, std::string_view input, LineSink& out) {
  return RunOnLine(o, input, *ReporterFor(o, out));
}
int RunInspect(const Options& o, std::string_view input, LineSink& out) {
  return RunOnLine(o, input, *ReporterFor(o, out));
}
int RunExplain(const Options& o, std::string_view input, LineSink& out) {
  return RunOnLine(o, input, *ReporterFor(o, out));
}
int RunCalc(const Options& o, std::string_view input, LineSink& out) {
  return Calc(o, input, *ReporterFor(o, out)) ? 0 : 1;
}
int RunCheck(const Options& o, std::string_view input, LineSink& out) {
  return Check(o, input, *ReporterFor(o, out));
}
namespace {

// The sets of exercise's options: one, or a variant for each student.
std::vector<WorksheetOf> WorksheetsOf(const Options& o) {
  const TaskSet set{*o.kind, o.taskKind, o.level, o.seed, o.round};
  if (!o.studentsFile) return {{set, std::nullopt}};
  std::vector<WorksheetOf> sheets;
  for (const std::string& name : o.students) {
    TaskSet variant = set;
    variant.variant = StudentVariant(o.seed, name);
    sheets.push_back({variant, StudentName(name)});
  }
  return sheets;
}

}  // namespace

namespace {

// The sheets in --export's format.
void WriteExport(LineSink& out, const Options& o, const std::vector<WorksheetOf>& sheets) {
  if (*o.exportFormat == "qti") {
    std::vector<ArchivedFile> files;
    for (PackageFile& f : QtiPackageFiles(sheets, o.count, o.language, o.mark)) {
      files.push_back({std::move(f.path), std::move(f.text)});
    }
    out.Append(ZipArchive(files));
  } else if (*o.exportFormat == "moodle") {
    WriteMoodleXml(out, sheets, o.count, o.language, o.mark);
  } else if (*o.exportFormat == "gift") {
    WriteGift(out, sheets, o.count, o.language, o.mark);
  } else {
    WriteWorksheetHtml(out, sheets, o.count, o.answers, o.language, o.mark);
  }
}

}  // namespace

std::vector<ExportFile> ExerciseExportFiles(const Options& o) {
  const std::string ending = *o.exportFormat == "moodle" ? ".xml"
                             : *o.exportFormat == "gift" ? ".gift"
                             : *o.exportFormat == "qti"  ? ".zip"
                             : o.answers                 ? "-key.html"
                                                         : ".html";
  std::vector<ExportFile> files;
  for (const WorksheetOf& sheet : WorksheetsOf(o)) {
    StringLines text;
    WriteExport(text, o, {sheet});
    files.push_back({TaskSetText(sheet.set) + ending, text.text()});
  }
  return files;
}

int RunExercise(const Options& o, std::string_view, LineSink& out) {
  if (o.exportFormat) {
    WriteExport(out, o, WorksheetsOf(o));
    return 0;
  }
  const HeldReporter report = ReporterFor(o, out);
  TaskSet set{*o.kind, o.taskKind, o.level, o.seed, o.round};
  if (!o.studentsFile) {
    report->Worksheet(set, nullptr);
    return 0;
  }
  // A variant for each student, in the file's order.
  for (const std::string& name : o.students) {
    set.variant = StudentVariant(o.seed, name);
    const std::string student = StudentName(name);
    report->Worksheet(set, &student);
  }
  return 0;
}

int RunTable(const Options& o, std::string_view, LineSink& out) {
  const HeldReporter report = ReporterFor(o, out);
  if (BitCount(*o.kind) > MaxTableBits) {
    report->Error(
        {ProblemCode::TableTooWide,
         {{"pattern_bits", std::int64_t{BitCount(*o.kind)}}, {"limit", std::int64_t{MaxTableBits}}},
         *o.kind});
    return 1;
  }
  report->Table(TableOf(*o.kind));
  return 0;
}

int RunQuantize(const Options& o, std::string_view input, LineSink& out) {
  const HeldReporter report = ReporterFor(o, out);
  const std::variant<MxQuantization, Problem> q =
      Quantize(*o.kind, input, o.mark, o.blockSize, o.round.value_or(RoundingMode::TiesToEven));
  if (const Problem* p = std::get_if<Problem>(&q)) {
    report->Error(*p);
    return 1;
  }
  report->Quantized(std::get<MxQuantization>(q));
  return 0;
}

int RunResults(const Options& o, std::string_view input, LineSink& out) {
  const std::vector<std::string> codes = SplitLines(input);
  const ClassResults results = ResultsOf(codes, o.expectedSet);
  if (o.csv) {
    WriteResultsCsv(out, results, o.language);
  } else {
    WriteResultsLines(out, results, o.language);
  }
  return results.refused.empty() ? 0 : 1;
}

int RunCommand(const Options& o, std::string_view input, LineSink& out) {
  return EntryOf(o.command).run(o, input, out);
}

}  // namespace mantika
