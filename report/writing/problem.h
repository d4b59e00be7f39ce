// An error as data: what went wrong as a code with its typed values, which each face words in
// its own language from the one table of the problems' words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "json_writer.h"
#include "real_format.h"
#include "small_vector.h"
#include "words.h"

namespace mantika {

enum class ProblemCode : std::uint8_t {
  // A number or a pattern read
  NotUtf8,
  NotANumber,
  Overflow,
  InvalidOperation,
  Length,
  ShortText,  // the windows' question for a short hex text: pad it?
  LongText,   // and for a long one: cut it?
  BadCharacters,
  BadCharacter,  // the windows' message for one character of the hex box
  NotAHexDigit,
  PanelLength,     // analyse's: the panel takes the type's whole pattern
  NoTypeOfLength,  // no type asked for has a pattern of the length given
  // A command's own
  WindowsTypesOnly,
  TooManyPlaces,
  FieldRange,
  FormatLimits,     // widths, policy or bias outside what a format may have
  NoNaN,            // a NaN asked of a format of numbers alone
  BitsBeyond,       // a pattern with a bit set above the format's bits
  TableTooWide,     // a table of a format of too many patterns
  NotInScale,       // zero or a negative number for a scale (e8m0), which holds neither
  ScaleOnly,        // an operation or a hand conversion asked of a scale
  CastOnX87,        // a cast in an expression computed on the x87
  NotAQuantity,     // a text among quantize's numbers that is none
  NoQuantities,     // quantize given no number
  NoNormals,        // practice asked in a format whose numbers are all denormals
  NotAnExactValue,  // an answer to a question about a format that is no exact value
  NotARow,          // an answer to a table row that is not its four cells
  NotAVerdict,      // an answer to an identity that is not yes, or no with its values
  // An expression's
  EmptyExpression,
  ExpectedOperand,
  ExpectedOperator,
  UnexpectedCharacter,
  UnclosedParenthesis,
  UnmatchedParenthesis,
  UnknownFunction,
  ExpectedParenthesis,
  ArgumentCount,
  TooDeep,
  TooLong,
  HexLength,
  NumberOverflow,
  // An answer's
  NotAClass,
  NotBytes,
  NotBytesNorNumber,  // an operation's answer: bytes or a decimal number
  AnswerNotUtf8,
  AnswerNotANumber,
  // A request the page should not have made
  BadPattern,
  BadConversion,
  BadOperation,
  BadBit,
  NoSuchSet,
  NoSuchTask,
  MalformedRequest,
  NoSuchType,
  BadMark,
  TypeRequired,
  NoWindow,
  NoSuchCommand,
};
inline constexpr int ProblemCodeCount = static_cast<int>(ProblemCode::NoSuchCommand) + 1;

// What the command line says after a problem's words, pointing to its own options.
enum class ProblemNote : std::uint8_t {
  NanOrInfinity,   // a NaN or an infinity typed: give its bytes with --hex
  OtherMark,       // the text reads with the other mark: --mark
  LengthQuestion,  // a hex text of the wrong length: --fit
};
inline constexpr int ProblemNoteCount = static_cast<int>(ProblemNote::LengthQuestion) + 1;

struct Problem {
  using Value = std::variant<bool, std::int64_t, std::string, std::vector<std::string>>;
  ProblemCode code{};
  std::vector<std::pair<std::string, Value>> values;  // written beside the code, and worded
  std::optional<RealKind> kind = std::nullopt;        // the type it is about, where there is one
  // Texts the words quote that are not values of their own (the input as an error line
  // shows it, the window's message).
  // One in place: a rejected line's problem quotes its input, and is made for every line.
  SmallVector<std::pair<const char*, std::string>, 1> quotes = {};
  std::vector<ProblemNote> notes = {};
};

// The languages a problem is worded in. The command line keeps its problems' words in English
// (the windows' words among them) and says its notes in the output's language; the page
// wants the words alone in its language.
struct ProblemWording {
  Language words = Language::English;
  std::optional<Language> notes = Language::English;  // none: without the notes
};

const char* ProblemCodeName(ProblemCode code);

// The language the windows' own message of the problem is in; none where no window says it.
std::optional<Language> WindowLanguage(ProblemCode code);
std::string ProblemText(const Problem& problem, ProblemWording wording = {});
// The same into a sink (the command line's error lines, one for every rejected input).
void AppendProblemText(TextSink& out, const Problem& problem, ProblemWording wording);

// "error": the words, "error_code": the code, then each value under its name; for no problem
// "error": null alone.
void WriteProblemKeys(JsonWriter& json, const Problem* problem, ProblemWording wording = {});

}  // namespace mantika
