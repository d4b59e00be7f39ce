#include "page_requests.h"

#include <optional>
#include <vector>

#include "commands.h"
#include "conversions.h"
#include "decimal_reading.h"
#include "errors.h"
#include "hex_box_reading.h"
#include "hex_codec.h"
#include "json_writer.h"
#include "problem.h"
#include "type_names.h"

namespace mantika {

namespace {

// Lines gathered into one text, each ended by a line feed.
class StringLines final : public LineSink {
 public:
  void Append(std::string_view text) override { text_.append(text); }
  void EndLine() override { text_ += '\n'; }
  std::string& text() { return text_; }

 private:
  std::string text_;
};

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

bool HasOption(std::string_view options, std::string_view name) {
  while (!options.empty()) {
    const std::size_t end = options.find(' ');
    if (options.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    options.remove_prefix(end + 1);
  }
  return false;
}

// A request the page should not have made: its problem as an object of its own.
std::string ErrorJson(const char* code, std::string message) {
  StringSink sink;
  JsonWriter json(sink);
  json.BeginObject();
  const Problem problem{code, {}, std::move(message)};
  WriteProblemKeys(json, &problem);
  json.EndObject();
  return sink.text();
}

std::string BoxText(const Exception& e) { return ToUtf8(ErrorBoxText(e.Message())); }

// The decimal box's text converted as the windows convert it: the hex box's new text, or the
// error box's message.
std::string WindowToHex(RealKind kind, std::string_view decimalText, char32_t mark) {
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
  if (r.outcome == DecimalReading::NotANumber) {
    json.String(BoxText(NotAValue(FromUtf8(decimalText))));
  } else if (r.outcome == DecimalReading::Overflow) {
    json.String(BoxText(EOverflow()));
  } else {
    json.Null();
  }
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
  }
  json.EndObject();
  return sink.text();
}

}  // namespace

std::string AnswerRequest(std::string_view text) {
  const std::optional<Request> request = Parse(text);
  if (!request) return ErrorJson("malformed_request", "a request has four lines before its input");
  std::optional<RealKind> kind;
  // "every": inspect and explain in the formats beyond the x87's too.
  const bool everyFormat = request->type == "every";
  if (!request->type.empty() && !everyFormat && request->type != "all" &&
      !(kind = KindNamed(request->type))) {
    return ErrorJson("no_such_type", "no type '" + std::string(request->type) + "'");
  }
  Text mark;
  if (!FromUtf8(request->mark, mark) || mark.size() != 1) {
    return ErrorJson("bad_mark", "the decimal mark is one character");
  }
  const bool windowCommand =
      request->command == "window-to-hex" || request->command == "window-to-dec";
  if (windowCommand) {
    Text input;
    if (!kind) return ErrorJson("type_required", "the converter needs a type");
    if (!IsX87(*kind))
      return ErrorJson("no_window", "no window reads " + std::string(TypeName(*kind)));
    if (!FromUtf8(request->input, input))
      return ErrorJson("not_utf8", "the input is not valid UTF-8");
    return request->command == "window-to-hex"
               ? WindowToHex(*kind, request->input, mark[0])
               : WindowToDecimal(*kind, input, mark[0], request->options);
  }
  // The command line's own table: which commands there are, which need a type, what
  // their type is without one.
  const CommandEntry* entry = CommandNamed(request->command);
  if (!entry || !entry->command) {
    return ErrorJson("no_such_command", "no command '" + std::string(request->command) + "'");
  }
  const bool anyType =
      entry->types == Types::AllByDefault || entry->types == Types::SingleByDefault;
  if (!kind && !anyType)
    return ErrorJson("type_required", std::string(request->command) + " needs a type");
  Options o;
  o.command = *entry->command;
  o.kind = kind;
  o.everyKind = request->type == "all" || everyFormat;
  o.everyFormat = everyFormat;
  o.mark = mark[0];
  o.json = (entry->options & JsonOption) != 0;
  o.hex = (entry->options & HexOption) && HasOption(request->options, "hex");
  o.fit = (entry->options & FitOption) && HasOption(request->options, "fit");
  StringLines lines;
  Convert(o, request->input, lines);
  return std::move(lines.text());
}

}  // namespace mantika
