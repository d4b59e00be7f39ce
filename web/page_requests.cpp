#include "page_requests.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "bit_weight.h"
#include "calculation.h"
#include "calculation_json.h"
#include "calculation_lines.h"
#include "class_words.h"
#include "commands.h"
#include "composed_fields.h"
#include "decimal_reading.h"
#include "errors.h"
#include "escaped_text.h"
#include "exercise.h"
#include "exercise_json.h"
#include "explanation_lines.h"
#include "expression.h"
#include "field_bits.h"
#include "hand_in.h"
#include "hex_box_reading.h"
#include "hex_codec.h"
#include "json_writer.h"
#include "landmark_values.h"
#include "landmark_words.h"
#include "pattern_conversion.h"
#include "problem.h"
#include "real_class.h"
#include "rounding_words.h"
#include "step_bits.h"
#include "type_names.h"
#include "value_report.h"
#include "whole_number.h"
#include "worksheet_html.h"

namespace mantika {

namespace {

struct Request {
  std::string_view command, type, mark, options, input;
};

// Splits off the four header lines; nothing when there are fewer.
std::optional<Request> Parse(std::string_view text) {
  std::string_view fields[4];
  for (std::string_view& field : fields) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    field = text.substr(0, end);
    text.remove_prefix(end + 1);
  }
  return Request{fields[0], fields[1], fields[2], fields[3], text};
}

// The value of an option given as "name=value" among the words; none where it is not.
std::optional<std::string_view> OptionValue(std::string_view options, std::string_view name) {
  while (!options.empty()) {
    const std::size_t end = options.find(' ');
    const std::string_view word = options.substr(0, end);
    if (word.size() > name.size() && word.substr(0, name.size()) == name &&
        word[name.size()] == '=') {
      return word.substr(name.size() + 1);
    }
    if (end == std::string_view::npos) break;
    options.remove_prefix(end + 1);
  }
  return std::nullopt;
}

bool HasOption(std::string_view options, std::string_view name) {
  while (!options.empty()) {
    const std::size_t end = options.find(' ');
    if (options.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    options.remove_prefix(end + 1);
  }
  return false;
}

// The rounding mode its options name ("round=zero"); none where they name none.
std::optional<RoundingMode> ModeOf(std::string_view options) {
  const std::optional<std::string_view> mode = OptionValue(options, "round");
  return mode ? RoundingModeNamed(*mode) : std::nullopt;
}

// The page's language, "ru" or English, as its options give it.
Language LanguageOf(std::string_view options) {
  return HasOption(options, "ru") ? Language::Russian : Language::English;
}

// The page's problems: its words alone, in its language.
ProblemWording PageWording(std::string_view options) { return {LanguageOf(options), std::nullopt}; }

// A request refused: its problem as an object of its own.
std::string ErrorJson(const Problem& problem, std::string_view options = {}) {
  StringSink sink;
  JsonWriter json(sink);
  json.BeginObject();
  WriteProblemKeys(json, &problem, PageWording(options));
  json.EndObject();
  return sink.text();
}

// A request without the type its command needs.
Problem Needed(std::string_view command) {
  return {ProblemCode::TypeRequired, {{"command", std::string(command)}}};
}

std::string BoxText(const Exception& e) { return ToUtf8(ErrorBoxText(e.Message())); }

// The words of a windows' message in the page's language, where the window says it in the
// other one; else null.
void WriteGloss(JsonWriter& json, const Problem& problem, std::string_view options) {
  const Language language = LanguageOf(options);
  if (WindowLanguage(problem.code) == language) return json.Null();
  json.String(ProblemText(problem, PageWording(options)));
}

// The decimal box's text converted as the windows convert it: the hex box's new text, or the
// error box's message.
std::string WindowToHex(RealKind kind, std::string_view decimalText, char32_t mark,
                        std::string_view options) {
  StringSink sink;
  JsonWriter json(sink);
  json.BeginObject();
  const DecimalReading r = ReadDecimal(kind, decimalText, mark);
  json.Key("hex");
  if (r.outcome == DecimalReading::Stored) {
    json.String(ToUtf8(ImageToHexText(kind, r.image)));
  } else {
    json.Null();
  }
  json.Key("error");
  if (r.outcome == DecimalReading::Stored) {
    json.Null();
    json.EndObject();
    return sink.text();
  }
  Problem problem{ProblemCode::Overflow, {}};
  if (r.outcome == DecimalReading::NotANumber) {
    json.String(BoxText(NotAValue(FromUtf8(decimalText))));
    problem = {ProblemCode::NotANumber, {}};
    problem.quotes.push_back({"input", QuotedInput(decimalText)});
  } else {
    json.String(BoxText(EOverflow()));
  }
  json.Key("error_code");
  json.String(ProblemCodeName(problem.code));
  json.Key("gloss");
  WriteGloss(json, problem, options);
  json.EndObject();
  return sink.text();
}

// The hex box's text read back as the windows read it. A wrong length asks the question
// unless the answer is given ("fit" or "refuse"); then the boxes show what the window shows
// after that answer, with the message of every bad character.
std::string WindowToDecimal(RealKind kind, const Text& hexText, char32_t mark,
                            std::string_view options) {
  std::optional<bool> answer;
  if (HasOption(options, "fit")) {
    answer = true;
  } else if (HasOption(options, "refuse")) {
    answer = false;
  }
  const HexBoxReading reading = ReadHexBox(kind, hexText, mark, answer);
  StringSink sink;
  JsonWriter json(sink);
  json.BeginObject();
  json.Key("question");
  if (reading.question) {
    json.String(ToUtf8(*reading.question));
    json.Key("question_gloss");
    const ProblemCode code =
        *reading.question == ShortTextQuestion ? ProblemCode::ShortText : ProblemCode::LongText;
    WriteGloss(json, {code, {}}, options);
    json.EndObject();
    return sink.text();
  }
  json.Null();
  json.Key("hex");
  if (reading.fittedHexText) {
    json.String(ToUtf8(*reading.fittedHexText));
  } else {
    json.Null();
  }
  if (reading.refused) {
    json.Key("decimal");
    json.String(ToUtf8(TerminatedByUser));
    json.EndObject();
    return sink.text();
  }
  json.Key("messages");
  json.BeginArray();
  for (const Text& message : reading.messages) json.String(ToUtf8(message));
  json.EndArray();
  // The characters the messages are about, in the same order, for a face to word them.
  json.Key("bad_characters");
  json.BeginArray();
  for (const char32_t c : reading.badCharacters) json.String(ToUtf8(Text(1, c)));
  json.EndArray();
  json.Key("glosses");
  json.BeginArray();
  for (const char32_t c : reading.badCharacters) {
    Problem problem{ProblemCode::BadCharacter, {}};
    problem.quotes.push_back({"character", ToUtf8(Text(1, c))});
    WriteGloss(json, problem, options);
  }
  json.EndArray();
  json.Key("decimal");
  if (reading.decimalText) {
    json.String(ToUtf8(reading.messages.empty() ? *reading.decimalText : ErrorMark));
  } else {
    json.Null();  // the box keeps its text under the error box
  }
  json.Key("error");
  if (reading.decimalText) {
    json.Null();
  } else {
    json.String(BoxText(EInvalidOp()));
    json.Key("error_code");
    json.String("invalid_operation");
    json.Key("gloss");
    WriteGloss(json, {ProblemCode::InvalidOperation, {}}, options);
  }
  json.EndObject();
  return sink.text();
}

// The bytes of a type from their hex digits (most significant first, blanks allowed); none
// when the digits are not the type's whole pattern.
std::optional<ByteImage> PatternOf(RealKind kind, std::string_view hex) {
  Text text;
  if (!FromUtf8(hex, text)) return std::nullopt;
  text = RemoveBlanks(text);
  if (text.size() != static_cast<std::size_t>(2 * ByteSize(kind))) return std::nullopt;
  HexBytes bytes = HexTextToBytes(kind, text);
  if (!bytes.badCharacters.empty() || !WithinPattern(kind, bytes.image)) return std::nullopt;
  return bytes.image;
}

// The steps of explain (of the bytes with "hex"), worded in the language asked for ("ru" or
// English), each with the bits it decides; and the value's formula.
std::string Steps(RealKind kind, std::string_view input, char32_t mark, std::string_view options) {
  const Language language = LanguageOf(options);
  StringSink sink;
  JsonWriter json(sink);
  if (HasOption(options, "hex")) {
    const std::optional<ByteImage> image = PatternOf(kind, input);
    if (!image) return ErrorJson({ProblemCode::BadPattern, {}}, options);
    const Inspection in = InspectValue(kind, *image);
    WriteExplainedStepsJson(
        json, BytesExplanationSteps(input, in, language, mark),
        [kind](StepTopic topic) { return StepBits(topic, kind); }, ValueFormula(kind, in.fields));
    return sink.text();
  }
  // A scale (e8m0) is not converted by hand: it has no sign and no zero to go by.
  if (!HasDenormals(kind)) return ErrorJson({ProblemCode::ScaleOnly, {}, kind}, options);
  const std::optional<RoundingMode> mode = ModeOf(options);
  const std::optional<Explanation> x = ExplainTyped(kind, input, mark, StepNumbers::Shown, mode);
  if (!x) {
    Problem problem{ProblemCode::TooManyPlaces, {{"limit", std::int64_t{40000}}}};
    if (ReadDecimal(kind, input, mark, mode).outcome == DecimalReading::NotANumber) {
      problem = {ProblemCode::NotANumber, {}};
      problem.quotes.push_back({"input", QuotedInput(input)});
    }
    return ErrorJson(problem, options);
  }
  WriteExplainedStepsJson(
      json, ExplanationSteps(input, *x, language, mark),
      [&x](StepTopic topic) { return StepBits(topic, *x); },
      // the formula of the bytes the converter shows: the windows' own
      ValueFormula(kind, DecodeFields(kind, x->windowImage.value_or(x->image))));
  return sink.text();
}

// "N HEX": what bit N of the pattern is worth.
std::string Weight(RealKind kind, std::string_view input) {
  const std::size_t blank = input.find(' ');
  const std::optional<ByteImage> image =
      blank == std::string_view::npos ? std::nullopt : PatternOf(kind, input.substr(blank + 1));
  const std::optional<U128> bit = ReadWholeNumber(input.substr(0, blank), 10, 8);
  if (!image || !bit || *bit >= static_cast<U128>(BitCount(kind))) {
    return ErrorJson({ProblemCode::BadBit, {}});
  }
  StringSink sink;
  JsonWriter json(sink);
  const int n = static_cast<int>(*bit);
  WriteBitWeightJson(json, n, WeightOfBit(kind, DecodeFields(kind, *image), n));
  return sink.text();
}

// "FROM HEX": the value of a pattern of the type FROM in the type asked for, rounded once, as
// {"bytes"}.
std::string ConvertedPattern(RealKind kind, std::string_view input) {
  const std::size_t blank = input.find(' ');
  const std::optional<RealKind> from =
      blank == std::string_view::npos ? std::nullopt : KindNamed(input.substr(0, blank));
  const std::optional<ByteImage> image =
      from ? PatternOf(*from, input.substr(blank + 1)) : std::nullopt;
  if (!image) return ErrorJson({ProblemCode::BadConversion, {}});
  const std::optional<ByteImage> converted = ConvertPattern(*from, *image, kind);
  if (!converted) return ErrorJson({ProblemCode::NoNaN, {}, kind});
  StringSink sink;
  JsonWriter json(sink);
  json.BeginObject();
  json.Key("bytes");
  json.String(ImageToHexAscii(kind, *converted));
  json.EndObject();
  return sink.text();
}

// The type's special values: [{"code", "bytes", "class"}].
std::string Specials(RealKind kind) {
  StringSink sink;
  JsonWriter json(sink);
  json.BeginArray();
  for (const LandmarkValue& v : LandmarkValues(kind)) {
    json.BeginObject();
    json.Key("code");
    json.String(v.code);
    json.Key("bytes");
    json.String(ImageToHexAscii(kind, EncodeFields(kind, v.fields)));
    json.Key("class");
    json.String(ClassCode(ClassOf(kind, v.fields)));
    json.EndObject();
  }
  json.EndArray();
  return sink.text();
}

// One format as the page lists it: its name, bytes, whether a window reads it and the x87
// computes in it, its fields' places, its classes.
void WriteFormatJson(JsonWriter& json, RealKind kind) {
  const RealFormat& format = FormatOf(kind);
  json.BeginObject();
  json.Key("name");
  json.String(TypeName(kind));
  json.Key("bytes");
  json.Integer(ByteSize(kind));
  json.Key("window");
  json.Bool(IsX87(kind));
  // calc's --x87: the operations at the x87's 64 bits, stored to the type at the end.
  json.Key("x87_calc");
  json.Bool(X87Computes(kind));
  // Whether practice sets tasks in it.
  json.Key("practice");
  json.Bool(Practicable(kind));
  json.Key("fields");
  json.BeginArray();
  const auto field = [&](const char* name, BitRange r) {
    json.BeginObject();
    json.Key("field");
    json.String(name);
    json.Key("high");
    json.Integer(r.high);
    json.Key("low");
    json.Integer(r.low);
    json.EndObject();
  };
  if (HasSignBit(format)) field("sign", SignRange(format));
  field("exponent", ExponentRange(format));
  if (!HasHiddenBit(format)) field("integer", IntegerBitRange(format));
  if (FractionBits(format) > 0) field("fraction", FractionRange(format));
  json.EndArray();
  json.Key("classes");
  json.BeginArray();
  for (const RealClass c : ClassesOf(kind)) json.String(ClassCode(c));
  json.EndArray();
  json.Key("one_nan");
  json.Bool(HasOneNanClass(kind));
  // The row itself, for the format designer.
  json.Key("exponent_bits");
  json.Integer(ExponentBits(kind));
  json.Key("fraction_bits");
  json.Integer(FractionBits(kind));
  json.Key("bias");
  json.Integer(Bias(kind));
  json.Key("standard_bias");
  json.Bool(Bias(kind) == StandardBias(ExponentBits(kind)));
  json.Key("policy");
  json.String(PolicyName(TopExponentOf(kind)));
  json.Key("bits");
  json.Integer(BitCount(kind));
  json.EndObject();
}

// One format's facts, as the formats answer lists them, for a format named or given by its
// widths.
std::string Format(RealKind kind) {
  StringSink sink;
  JsonWriter json(sink);
  WriteFormatJson(json, kind);
  return sink.text();
}

// The formats the page offers, each as the core knows it: its name, bytes and bits, whether a
// window reads it, its fields' places, its classes and special values; and the words of the
// classes (their names and notes), the indefinite and the landmarks in both languages.
std::string Formats() {
  StringSink sink;
  JsonWriter json(sink);
  json.BeginObject();
  json.Key("types");
  json.BeginArray();
  for (int k = 0; k < RealKindCount; ++k) WriteFormatJson(json, KindAt(k));
  json.EndArray();
  // Every named format, the designer's presets.
  json.Key("presets");
  json.BeginArray();
  for (int k = 0; k < NamedKindCount; ++k) WriteFormatJson(json, KindAt(k));
  json.EndArray();
  // Each vocabulary's words by language, then by code.
  const auto words = [&](const char* key, std::size_t count, auto code, auto word) {
    json.Key(key);
    json.BeginObject();
    for (const auto& [name, language] :
         {std::pair{"en", Language::English}, std::pair{"ru", Language::Russian}}) {
      json.Key(name);
      json.BeginObject();
      for (std::size_t i = 0; i < count; ++i) {
        json.Key(code(i));
        json.String(word(i, language));
      }
      json.EndObject();
    }
    json.EndObject();
  };
  words(
      "class_words", static_cast<std::size_t>(RealClass::PseudoNaN) + 1,
      [](std::size_t c) { return ClassCode(static_cast<RealClass>(c)); },
      [](std::size_t c, Language l) { return ClassWords(static_cast<RealClass>(c), l); });
  words(
      "class_notes", static_cast<std::size_t>(RealClass::PseudoNaN) + 1,
      [](std::size_t c) { return ClassCode(static_cast<RealClass>(c)); },
      [](std::size_t c, Language l) { return ClassNote(static_cast<RealClass>(c), l); });
  words(
      "value_words", 1, [](std::size_t) { return "indefinite"; },
      [](std::size_t, Language l) { return IndefiniteWords(l); });
  words(
      "rounding_mode_words", RoundingModeCount,
      [](std::size_t m) { return RoundingModeCode(static_cast<RoundingMode>(m)); },
      [](std::size_t m, Language l) { return RoundingModeWords(static_cast<RoundingMode>(m), l); });
  words("landmark_words", LandmarkWordCount(), LandmarkWordCode,
        [](std::size_t i, Language l) { return LandmarkWords(LandmarkWordCode(i), l); });
  json.EndObject();
  return sink.text();
}

// "SIGN EXPONENT INTEGER FRACTION": the sign and the integer bit 0 or 1, the exponent field in
// decimal (with "unbiased" the exponent without its bias, which may be negative), the
// fraction in hex; the bytes, or the field that does not fit its width.
std::string Compose(RealKind kind, std::string_view input, std::string_view options) {
  const std::variant<RealFields, Problem> composed =
      ComposeFields(kind, input, HasOption(options, "unbiased"));
  StringSink sink;
  JsonWriter json(sink);
  json.BeginObject();
  if (const Problem* problem = std::get_if<Problem>(&composed)) {
    WriteProblemKeys(json, problem, PageWording(options));
    json.EndObject();
    return sink.text();
  }
  const RealFields& fields = std::get<RealFields>(composed);
  json.Key("bytes");
  json.String(ImageToHexAscii(kind, EncodeFields(kind, fields)));
  json.Key("error");
  json.Null();
  json.EndObject();
  return sink.text();
}

// "FIRST\nOP\nSECOND": the operation on the shown value computed as `mantika calc` computes
// "FIRST OP (SECOND)" (OP "sqrt": "sqrt(FIRST)"), the operand typed read on its own:
// {"title", "steps", "formula"} as the steps are worded in the language asked for (each
// step's bits empty), and "calculation", calc's JSON objects (each step, then the summary);
// or the problem, in the page's words, at the operand's own columns.
std::string Arithmetic(RealKind kind, std::string_view input, char32_t mark,
                       std::string_view options) {
  const Language language = LanguageOf(options);
  // "x87" or "x87=53": the x87's precision control, 64 bits unless told.
  const std::optional<std::string_view> precisionControl = OptionValue(options, "x87");
  const int precision = precisionControl == "53" ? 53 : precisionControl == "24" ? 24 : 64;
  const bool x87 = HasOption(options, "x87") || precisionControl;
  if (!IsUtf8(input)) return ErrorJson({ProblemCode::NotUtf8, {}}, options);
  const std::size_t firstEnd = input.find('\n');
  const std::size_t opEnd =
      firstEnd == std::string_view::npos ? firstEnd : input.find('\n', firstEnd + 1);
  const std::string_view first = input.substr(0, firstEnd);
  const std::string_view op =
      opEnd == std::string_view::npos ? "" : input.substr(firstEnd + 1, opEnd - firstEnd - 1);
  constexpr std::string_view Operations[] = {"+", "-", "*", "/", "sqrt"};
  if (std::find(std::begin(Operations), std::end(Operations), op) == std::end(Operations) ||
      !std::holds_alternative<Expression>(ReadExpression(first, mark))) {
    return ErrorJson({ProblemCode::BadOperation, {}}, options);
  }
  const std::variant<Calculation, Problem> c = EvaluateOperation(
      first, op, input.substr(opEnd + 1), kind, x87, mark, ModeOf(options), precision);
  StringSink sink;
  JsonWriter json(sink);
  if (const Problem* p = std::get_if<Problem>(&c)) {
    json.BeginObject();
    WriteProblemKeys(json, p, PageWording(options));
    json.EndObject();
    return sink.text();
  }
  const Calculation& calculation = std::get<Calculation>(c);
  json.BeginObject();
  WriteExplainedStepsKeys(
      json, CalculationSteps(calculation, language, mark, 40),
      [](StepTopic) { return std::vector<BitRange>{}; },
      ValueFormula(kind, DecodeFields(kind, calculation.result.image)));
  json.Key("calculation");
  json.BeginArray();
  for (std::size_t i = 0; i <= calculation.steps.size(); ++i) {
    WriteCalculationObject(json, calculation, i);
  }
  json.EndArray();
  WriteProblemKeys(json, nullptr);
  json.EndObject();
  return sink.text();
}

// A practice set for the page: its ten tasks, without their answers. Named by its id, the id
// may be followed by a student's name: that student's variant of the set.
std::string Practice(std::string_view type, std::string_view input, char32_t mark,
                     std::string_view options) {
  std::string student;
  if (type.empty()) {
    if (const std::size_t blank = input.find(' '); blank != std::string_view::npos) {
      student = StudentName(input.substr(blank + 1));
      input = input.substr(0, blank);
      if (!IsUtf8(student)) return ErrorJson({ProblemCode::NoSuchSet, {}});
    }
  }
  std::optional<TaskSet> set = TaskSetNamed(type, input);
  if (!set) return ErrorJson({ProblemCode::NoSuchSet, {}});
  if (!student.empty()) set->variant = StudentVariant(set->seed, student);
  // A set made from its parts rounds in the mode the page has chosen; an id says its own.
  if (!type.empty()) set->mode = ModeOf(options);
  const Language language = HasOption(options, "ru") ? Language::Russian : Language::English;
  StringSink sink;
  JsonWriter json(sink);
  json.BeginObject();
  json.Key("set");
  json.String(TaskSetText(*set));
  json.Key("type");
  json.String(TypeName(set->type));
  json.Key("kind");
  if (set->kind) {
    json.String(TaskKindName(*set->kind));
  } else {
    json.Null();
  }
  json.Key("level");
  json.Integer(set->level);
  // The set a variant is of, and the student named.
  TaskSet base = *set;
  base.variant = 0;
  json.Key("base_set");
  json.String(TaskSetText(base));
  json.Key("student");
  json.StringOrNull(student.empty() ? std::nullopt : std::optional<std::string>(student));
  json.Key("tasks");
  json.BeginArray();
  for (const Task& task : MakeTasks(*set, PageTaskCount)) {
    WriteTaskJson(json, task, false, language, mark, student.empty() ? nullptr : &student);
  }
  json.EndArray();
  WriteProblemKeys(json, nullptr);
  json.EndObject();
  return sink.text();
}

// A set's worksheet (with "key" in the options, its key) for the page to print: the
// stylesheet and the sheet's sections. The input is the set's id, a student's name after it.
std::string WorksheetAnswer(std::string_view input, char32_t mark, std::string_view options) {
  std::optional<std::string> student;
  if (const std::size_t blank = input.find(' '); blank != std::string_view::npos) {
    student = StudentName(input.substr(blank + 1));
    input = input.substr(0, blank);
    if (student->empty()) student.reset();
  }
  const std::optional<TaskSet> set = ReadTaskSet(input);
  if (!set) return ErrorJson({ProblemCode::NoSuchSet, {}});
  StringLines sections;
  WriteWorksheetSections(sections, {{*set, student}}, PageTaskCount, HasOption(options, "key"),
                         HasOption(options, "ru") ? Language::Russian : Language::English, mark);
  StringSink sink;
  JsonWriter json(sink);
  json.BeginObject();
  json.Key("style");
  json.String(WorksheetStyle());
  json.Key("html");
  json.String(sections.text());
  WriteProblemKeys(json, nullptr);
  json.EndObject();
  return sink.text();
}

// The class's results for the teacher's view: the input is the codes, a line each, after a
// first line naming the set that alone counts (empty: any).
std::string ResultsAnswer(std::string_view input, std::string_view options) {
  const std::vector<std::string> lines = SplitLines(input);
  std::optional<TaskSet> expected;
  if (lines[0].find_first_not_of(" \t") != std::string::npos) {
    expected = ReadTaskSet(lines[0]);
    if (!expected) return ErrorJson({ProblemCode::NoSuchSet, {}});
  }
  StringSink sink;
  JsonWriter json(sink);
  WriteResultsJson(json, ResultsOf({lines.begin() + 1, lines.end()}, expected),
                   HasOption(options, "ru") ? Language::Russian : Language::English);
  return sink.text();
}

// A hand-in code of a set's answers: the input is the set's id, the student's name and the
// answers, a line each.
std::string HandInAnswer(std::string_view input) {
  const std::vector<std::string> lines = SplitLines(input);
  const std::optional<TaskSet> set = ReadTaskSet(lines[0]);
  if (!set || lines.size() < 2 || lines.size() - 2 > static_cast<std::size_t>(MaxCount))
    return ErrorJson({ProblemCode::NoSuchSet, {}});
  StringSink sink;
  JsonWriter json(sink);
  json.BeginObject();
  json.Key("code");
  json.String(
      HandInCode({*set, lines[1], std::vector<std::string>(lines.begin() + 2, lines.end())}));
  WriteProblemKeys(json, nullptr);
  json.EndObject();
  return sink.text();
}

// One task's answer and the steps to it, asked for as hints.
std::string Solution(std::string_view input, char32_t mark, std::string_view options) {
  const std::optional<TaskId> id = ReadTaskId(input);
  if (!id) return ErrorJson(Problem{ProblemCode::NoSuchTask, {{"task", std::string(input)}}});
  StringSink sink;
  JsonWriter json(sink);
  WriteTaskJson(json, MakeTask(*id), true,
                HasOption(options, "ru") ? Language::Russian : Language::English, mark);
  return sink.text();
}

}  // namespace

// What a request of the page's own is answered from.
struct PageCall {
  std::optional<RealKind> kind;
  std::string_view type;  // as the request names it
  char32_t mark;
  std::string_view options;
  std::string_view input;
};

// What a request needs before it is answered: nothing, a type, or a type a window reads (and
// an input of valid UTF-8).
enum class Needs { Nothing, Type, WindowType };

struct PageRequest {
  std::string_view name;
  Needs needs;
  std::string (*answer)(const PageCall&);
};

// The page's own requests; every other is the command table's.
constexpr PageRequest PageRequests[] = {
    {"types", Needs::Nothing, [](const PageCall&) { return Formats(); }},
    // Practice: the set's or the task's id names the type.
    {"practice", Needs::Nothing,
     [](const PageCall& c) { return Practice(c.type, c.input, c.mark, c.options); }},
    {"solution", Needs::Nothing,
     [](const PageCall& c) { return Solution(c.input, c.mark, c.options); }},
    {"hand-in", Needs::Nothing, [](const PageCall& c) { return HandInAnswer(c.input); }},
    {"results", Needs::Nothing,
     [](const PageCall& c) { return ResultsAnswer(c.input, c.options); }},
    {"worksheet", Needs::Nothing,
     [](const PageCall& c) { return WorksheetAnswer(c.input, c.mark, c.options); }},
    {"steps", Needs::Type,
     [](const PageCall& c) { return Steps(*c.kind, c.input, c.mark, c.options); }},
    {"weight", Needs::Type, [](const PageCall& c) { return Weight(*c.kind, c.input); }},
    {"specials", Needs::Type, [](const PageCall& c) { return Specials(*c.kind); }},
    {"format", Needs::Type, [](const PageCall& c) { return Format(*c.kind); }},
    {"convert", Needs::Type, [](const PageCall& c) { return ConvertedPattern(*c.kind, c.input); }},
    {"arithmetic", Needs::Type,
     [](const PageCall& c) { return Arithmetic(*c.kind, c.input, c.mark, c.options); }},
    {"compose", Needs::Type,
     [](const PageCall& c) { return Compose(*c.kind, c.input, c.options); }},
    {"window-to-hex", Needs::WindowType,
     [](const PageCall& c) { return WindowToHex(*c.kind, c.input, c.mark, c.options); }},
    {"window-to-dec", Needs::WindowType,
     [](const PageCall& c) {
       return WindowToDecimal(*c.kind, FromUtf8(c.input), c.mark, c.options);
     }},
};

std::string AnswerRequest(std::string_view text) {
  const std::optional<Request> request = Parse(text);
  if (!request) return ErrorJson({ProblemCode::MalformedRequest, {}});
  std::optional<RealKind> kind;
  // "every": inspect and explain in the formats beyond the x87's too.
  const bool everyFormat = request->type == "every";
  if (!request->type.empty() && !everyFormat && request->type != "all") {
    const KindReading reading = ReadKind(request->type);
    kind = reading.kind;
    if (!kind) {
      return ErrorJson(Problem{reading.fault == FormatFault::OutOfLimits ? ProblemCode::FormatLimits
                                                                         : ProblemCode::NoSuchType,
                               {{"name", std::string(request->type)}}});
    }
  }
  Text mark;
  if (!FromUtf8(request->mark, mark) || mark.size() != 1) {
    return ErrorJson({ProblemCode::BadMark, {}});
  }
  for (const PageRequest& row : PageRequests) {
    if (row.name != request->command) continue;
    const PageCall call{kind, request->type, mark[0], request->options, request->input};
    if (row.needs == Needs::Type && !kind) {
      return ErrorJson(Needed(request->command));
    }
    if (row.needs == Needs::WindowType) {
      if (!kind) return ErrorJson(Needed(request->command));
      if (!IsX87(*kind)) return ErrorJson(Problem{ProblemCode::NoWindow, {}, *kind});
      if (!IsUtf8(request->input)) return ErrorJson({ProblemCode::NotUtf8, {}});
    }
    return row.answer(call);
  }
  // The command line's own table: which commands there are, which need a type, what
  // their type is without one.
  const CommandEntry* entry = CommandNamed(request->command);
  if (!entry || !entry->command) {
    return ErrorJson(
        Problem{ProblemCode::NoSuchCommand, {{"command", std::string(request->command)}}});
  }
  const bool anyType = AnyTypeTaken(entry->types);
  if (!kind && entry->types == Types::OneSingleByDefault) kind = DefaultKindOf(entry->types);
  if (!kind && !anyType) return ErrorJson(Needed(request->command));
  Options o;
  o.command = *entry->command;
  o.kind = kind;
  o.everyKind = request->type == "all" || everyFormat;
  o.everyFormat = everyFormat;
  o.mark = mark[0];
  o.json = (entry->options & JsonOption) != 0;
  o.hex = (entry->options & HexOption) && HasOption(request->options, "hex");
  o.fit = (entry->options & FitOption) && HasOption(request->options, "fit");
  o.x87 = (entry->options & X87Option) && HasOption(request->options, "x87");
  if (entry->options & RoundOption) o.round = ModeOf(request->options);
  if ((entry->options & LangOption) && HasOption(request->options, "ru")) {
    o.language = Language::Russian;
  }
  // The page names its language ("en" or "ru") to have the problems in its words; without,
  // the answer is the command line's own.
  if (HasOption(request->options, "ru") || HasOption(request->options, "en")) {
    o.problemWords = LanguageOf(request->options);
  }
  StringLines lines;
  RunCommand(o, request->input, lines);
  return std::move(lines.text());
}

}  // namespace mantika
