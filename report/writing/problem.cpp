/*
 * Turns a problem, which is a code with typed values, into an English or Russian sentence or into
 * JSON keys. The code indexes one constexpr table, whose row gives the published name, the words
 * with {name} holes and sometimes a function that makes extra texts for them. FillsOf gathers
 * those texts with the problem's own values and quotes, and AppendProblemText joins them with the
 * words, a column prefix and any notes. The fills are mostly views, so the problem has to outlive
 * the wording. JSON takes its sentence by the same path, then adds the values in their stored
 * order.
 */
#include "problem.h"

#include <array>
#include <cassert>

#include "class_words.h"
#include "errors.h"
#include "expression.h"
#include "type_names.h"

namespace mantika {

namespace {

using Fills = std::vector<std::pair<const char*, std::string>>;

// A linear search in which the first of two equal names wins. The pointer leads into p.values, so
// it holds only while that vector is left unchanged; null means the name is absent.
const Problem::Value* ValueNamed(const Problem& p, std::string_view name) {
  for (const auto& [key, value] : p.values) {
    if (key == name) return &value;
  }
  return nullptr;
}

// For values that the problem's code obliges its maker to supply: the name must be present and
// hold an integer, not a bool or a text. Use ValueNamed first where a value is optional, as
// AppendProblemText does for the column.
std::int64_t IntegerNamed(const Problem& p, std::string_view name) {
  const Problem::Value* v = ValueNamed(p, name);
  assert(v && std::holds_alternative<std::int64_t>(*v));
  return std::get<std::int64_t>(*v);
}

// The forgiving counterpart of IntegerNamed: an absent name and a value of another type both come
// back as an empty text, so a caller can't tell them from a text that is really empty.
std::string TextNamed(const Problem& p, std::string_view name) {
  const Problem::Value* v = ValueNamed(p, name);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "";
}

// "3 байта": a count with the Russian noun's form for it.
std::string RussianCounted(std::int64_t n, const char* one, const char* few, const char* many) {
  // Only the last two digits go to RussianCount, since they decide the noun's form: 111 is passed
  // as 11 and takes the same form as 11, not that of 1. The remainder also makes the narrowing to
  // int lossless, while the number itself is printed whole.
  return std::to_string(n) + " " + RussianCount(static_cast<int>(n % 100), one, few, many);
}

// The exception is built only to be asked for its message and is never thrown, so the sentence
// matches the one the windows' error box would show.
std::string WindowWords(const Exception& e) { return ToUtf8(ErrorBoxText(e.Message())); }

// "3 bytes given, single takes 4": counted in bytes when the digits make whole bytes.
void FillLength(const Problem& p, Language l, Fills& fills) {
  // Both counts are in hex digits, two to the byte. The problem has to carry both, whatever unit
  // the sentence ends up using.
  const std::int64_t given = IntegerNamed(p, "given_digits"),
                     takes = IntegerNamed(p, "takes_digits");
  // The parity of the given length alone picks the unit for both numbers, so that they can be
  // compared. With 6 given and 8 taken the words are "3 bytes" and "4"; with 7 given they are "7
  // hex digits" and "8 hex digits".
  const bool bytes = given % 2 == 0;
  if (l == Language::Russian) {
    fills.push_back(
        {"given", bytes ? RussianCounted(given / 2, "байт", "байта", "байтов")
                        : RussianCounted(given, "шестнадцатеричная цифра",
                                         "шестнадцатеричные цифры", "шестнадцатеричных цифр")});
    // The Russian sentence leaves the unit out of the second number in both cases, which spares it
    // a second declined noun: 7 digits against 8 give just "8" here.
    fills.push_back({"takes", std::to_string(bytes ? takes / 2 : takes)});
    return;
  }
  fills.push_back(
      {"given", bytes ? std::to_string(given / 2) + (given == 2 ? " byte" : " bytes")
                      : std::to_string(given) + (given == 1 ? " hex digit" : " hex digits")});
  fills.push_back(
      {"takes", bytes ? std::to_string(takes / 2) : std::to_string(takes) + " hex digits"});
}

void FillDigitsGiven(const Problem& p, Language l, Fills& fills) {
  // Unlike FillLength, this stays in digits even for an even count: 6 gives "6 hex digits", not "3
  // bytes".
  const std::int64_t given = IntegerNamed(p, "given_digits");
  fills.push_back(
      {"given", l == Language::Russian
                    ? RussianCounted(given, "шестнадцатеричная цифра", "шестнадцатеричные цифры",
                                     "шестнадцатеричных цифр")
                    : std::to_string(given) + (given == 1 ? " hex digit" : " hex digits")});
}

void FillBadCharacters(const Problem& p, Language l, Fills& fills) {
  const Problem::Value* v = ValueNamed(p, "characters");
  // The list has no fill of its own from FillsOf, which writes out integers and passes on strings
  // only. This function is what makes {characters} available to the row's words.
  assert(v && std::holds_alternative<std::vector<std::string>>(*v));
  const std::vector<std::string>& characters = std::get<std::vector<std::string>>(*v);
  const bool russian = l == Language::Russian;
  // The whole sentence is built here, because its opening depends on the count: one character
  // gives "bad hex character 'q'", two give "bad hex characters 'q', 'z'". The row's words are
  // therefore just the one hole in both languages.
  std::string text = characters.size() == 1
                         ? Say(l, {"bad hex character", "Не шестнадцатеричный символ"})
                         : Say(l, {"bad hex characters", "Не шестнадцатеричные символы"});
  for (std::size_t i = 0; i < characters.size(); ++i) {
    // The first item is set off by a blank from the opening words, later ones by a comma from the
    // item before.
    text += i > 0 ? ", " : " ";
    text += russian ? "«" + characters[i] + "»" : "'" + characters[i] + "'";
  }
  fills.push_back({"characters", text});
}

void FillOverflow(const Problem&, Language, Fills& fills) {
  // Serves two rows, Overflow and NumberOverflow. Their English words quote {window}; the Russian
  // ones are written out in the table and leave this fill unused.
  fills.push_back({"window", WindowWords(EOverflow())});
}

void FillInvalidOperation(const Problem&, Language, Fills& fills) {
  fills.push_back({"window", WindowWords(EInvalidOp())});
}

// What a field holds: "the field holds 0 to 255", "without the bias it runs from -126 to 127".
void FillFieldRange(const Problem& p, Language l, Fills& fills) {
  // An absent or mistyped field name becomes an empty text, which matches none of the names tested
  // below and so takes the last branch of each choice.
  const std::string field = TextNamed(p, "field");
  const Problem::Value* unbiasedValue = ValueNamed(p, "unbiased");
  // The flag may be left out, which counts as false. If it is there it must be a bool, since
  // std::get throws on any other alternative.
  const bool unbiased = unbiasedValue && std::get<bool>(*unbiasedValue);
  // Both widths are read whichever field is at fault, so a problem about the sign or the integer
  // bit has to carry them too.
  const std::int64_t e = IntegerNamed(p, "exponent_bits"), f = IntegerNamed(p, "fraction_bits");
  const bool russian = l == Language::Russian;
  if (russian) {
    // Capitalised because the Russian sentence begins with the field's name. The English one puts
    // it after "The", so there the lowercase name from the problem can be used nearly as it is.
    fills.push_back({"field_name", field == "sign"       ? "Знак"
                                   : field == "exponent" ? "Порядок"
                                   : field == "integer"  ? "Целый бит"
                                                         : "Дробная часть"});
  } else {
    fills.push_back({"field_name", field == "integer" ? "integer bit" : field});
  }
  std::string range;
  if (field == "exponent" && unbiased) {
    range = Say(l, {"without the bias it runs from ", "без смещения он от "}) +
            std::to_string(1 - (std::int64_t{1} << (e - 1))) + Say(l, {" to ", " до "}) +
            std::to_string(std::int64_t{1} << (e - 1));
  } else if (field == "exponent") {
    // An e-bit field holds 0 to 2^e - 1: with 8 exponent bits the text ends in 255. The shift is
    // done in 64 bits.
    range = Say(l, {"the field holds 0 to ", "поле вмещает от 0 до "}) +
            std::to_string((std::int64_t{1} << e) - 1);
  } else if (field == "fraction") {
    // The limit is told as a width, not as a largest value: 23 fraction bits give "the fraction
    // has 23 bits". Russian needs the counted form of the noun, hence RussianCounted.
    range = russian ? "в дробной части " + RussianCounted(f, "бит", "бита", "битов") +
                          " (цифры 0-9, A-F)"
                    : "the fraction has " + std::to_string(f) + " bits (hex digits 0-9, A-F)";
  } else {
    // What remains is a field of a single bit, the sign or the integer bit.
    range = Say(l, {"it is 0 or 1", "это 0 или 1"});
  }
  fills.push_back({"range", range});
}

void FillArguments(const Problem& p, Language, Fills& fills) {
  const std::int64_t takes = IntegerNamed(p, "takes");
  // Only the English words use {arguments}. The Russian ones put the bare {takes} after a colon,
  // which FillsOf already writes out from the integer, so no declined noun is needed.
  fills.push_back({"arguments", std::to_string(takes) + (takes == 1 ? " argument" : " arguments")});
}

void FillExpressionLimits(const Problem&, Language, Fills& fills) {
  // Shared by TooDeep and TooLong, each of which names one of the two limits. Taking them from the
  // constants keeps the message true when a limit changes.
  fills.push_back({"max_depth", std::to_string(MaxExpressionDepth)});
  fills.push_back({"max_operations", std::to_string(MaxOperations)});
}

void FillClasses(const Problem& p, Language l, Fills& fills) {
  // A problem with this code must have its kind set, because the choices listed depend on the
  // type.
  assert(p.kind);
  fills.push_back({"classes", ClassChoices(*p.kind, l)});
}

// A problem's code and words, with {name} a value, a quote or what `fill` makes of them;
// `alone` the words when nothing stands at the column (no "found"). An expression's problem
// is said at its column unless `atColumn` is false. `window`: the language of the windows'
// own message of the problem, where they have one.
struct ProblemRow {
  // Not read when a problem is worded, as the row is found by position. It is there so that
  // RowsInOrder can compare it with that position at compile time.
  ProblemCode code;
  // The name written as "error_code". Several codes may share one: Length and PanelLength are both
  // "length", and NotANumber, NotAQuantity and AnswerNotANumber are all "not_a_number". A name
  // therefore can't be turned back into a single ProblemCode.
  const char* name;
  Words words;
  // A null English text means the row has no such variant, and `words` serves in every case.
  Words alone = {nullptr, nullptr};
  // Appends texts that plain substitution can't give, such as counted nouns or ranges. It must
  // only append: FillsOf has already put the written-out integers and the type's name in the same
  // vector.
  void (*fill)(const Problem&, Language, Fills&) = nullptr;
  bool atColumn = true;
  std::optional<Language> window = std::nullopt;
};

// Looked up by the code's numeric value, so a new code needs its row at the same place as in the
// enum. The fields are positional: a row that sets `window` has to spell out `alone`, `fill` and
// `atColumn` before it, even when they keep their defaults. A hole can name an integer or string
// value, a quote, {type} when the kind is set, or something the row's own function makes; a bool
// or a list needs such a function.
constexpr std::array<ProblemRow, ProblemCodeCount> ProblemRows = {{
    {ProblemCode::NotUtf8, "not_utf8", {"the input is not valid UTF-8", "текст не в UTF-8"}},
    {ProblemCode::NotANumber,
     "not_a_number",
     {"'{input}' is not a valid floating point value.",
      "«{input}» не является числом с плавающей точкой."},
     {},
     nullptr,
     true,
     Language::English},
    {ProblemCode::Overflow,
     "overflow",
     {"{window}", "Переполнение: число слишком велико для этого типа."},
     {},
     FillOverflow,
     true,
     Language::English},
    {ProblemCode::InvalidOperation,
     "invalid_operation",
     {"{window}",
      "Недопустимая операция: у этих байтов нет десятичного значения (не-число или "
      "образ, который x87 отвергает)."},
     {},
     FillInvalidOperation,
     true,
     Language::English},
    {ProblemCode::Length,
     "length",
     {"{given} given, {type} takes {takes}", "Дано {given}, {type} занимает {takes}"},
     {},
     FillLength},
    {ProblemCode::ShortText,
     "short_text",
     {"The text is short. Pad it with zeros on the left?",
      "Строка короткая. Дополнить нулями слева?"},
     {},
     nullptr,
     true,
     Language::Russian},
    {ProblemCode::LongText,
     "long_text",
     {"The text is long. Cut it?", "Строка длинная. Укоротить?"},
     {},
     nullptr,
     true,
     Language::Russian},
    {ProblemCode::BadCharacters,
     "bad_characters",
     {"{characters}", "{characters}"},
     {},
     FillBadCharacters},
    {ProblemCode::BadCharacter,
     "bad_character",
     {"Bad character: '{character}'.", "Не шестнадцатеричный символ: «{character}»."},
     {},
     nullptr,
     true,
     Language::Russian},
    {ProblemCode::NotAHexDigit,
     "bad_characters",
     {"'{character}' is not a hex digit", "«{character}» — не шестнадцатеричная цифра"}},
    {ProblemCode::PanelLength,
     "length",
     {"{type} needs {takes_digits} hex digits, not {given_digits}",
      "{type} занимает шестнадцатеричных цифр: {takes_digits}, а не {given_digits}"}},
    {ProblemCode::NoTypeOfLength,
     "no_type_of_length",
     {"{given} given; {lengths}", "Дано {given}; {lengths}"},
     {},
     FillDigitsGiven},
    {ProblemCode::WindowsTypesOnly,
     "windows_types_only",
     {"analyse shows the windows' panel, which knows single, double and extended only",
      "analyse показывает панель окон, которая знает только single, double и extended"}},
    {ProblemCode::TooManyPlaces,
     "too_many_places",
     {"more than {limit} places after the point: too many to convert by hand",
      "больше {limit} знаков после точки: слишком много, чтобы переводить вручную"}},
    {ProblemCode::FieldRange,
     "field_range",
     {"The {field_name} does not fit: {range}.", "{field_name} не помещается: {range}."},
     {},
     FillFieldRange},
    {ProblemCode::FormatLimits,
     "format_limits",
     {"'{name}' is no format: eXmY-POLICY[-bN] takes X from 1 to 15 exponent bits, Y from 0 to "
      "112 fraction bits (1 at least for ieee), POLICY ieee, fn, fnuz or finite, and a bias N "
      "that keeps every value within quad's range, 2^-16494 to 2^16383",
      "«{name}» — не формат: в eXmY-POLICY[-bN] X от 1 до 15 бит порядка, Y от 0 до 112 бит "
      "дроби (для ieee не меньше 1), POLICY — ieee, fn, fnuz или finite, а смещение N держит "
      "все значения в диапазоне quad, от 2^-16494 до 2^16383"}},
    {ProblemCode::NoNaN, "no_nan", {"{type} has no NaN", "в {type} нет NaN"}},
    {ProblemCode::BitsBeyond,
     "bits_beyond",
     {"{type} has {pattern_bits} bits; the pattern sets a bit above them",
      "в {type} {pattern_bits} бит; в образе есть бит выше них"}},
    {ProblemCode::TableTooWide,
     "table_too_wide",
     {"a table lists formats of up to {limit} bits; {type} has {pattern_bits}",
      "таблица перечисляет форматы не длиннее {limit} бит; в {type} {pattern_bits}"}},
    {ProblemCode::NotInScale,
     "not_in_scale",
     {"{type} is a scale of powers of two: it holds no zero and no negative number",
      "{type} — шкала степеней двойки: в ней нет нуля и отрицательных чисел"}},
    {ProblemCode::ScaleOnly,
     "scale_only",
     {"{type} is a scale of powers of two: it is read, inspected and listed, not computed in",
      "{type} — шкала степеней двойки: её читают, разбирают и перечисляют, но не вычисляют в ней"}},
    {ProblemCode::CastOnX87,
     "cast_on_x87",
     {"{found}(…) converts to another type, which the x87's registers do not: calc it "
      "without --x87",
      "{found}(…) переводит в другой тип, чего регистры x87 не делают: вычислите без --x87"}},
    {ProblemCode::NotAQuantity,
     "not_a_number",
     {"'{input}' (number {position}) is no decimal number, nan or inf",
      "«{input}» (число {position}) — не десятичное число, не nan и не inf"}},
    {ProblemCode::NoQuantities,
     "no_numbers",
     {"no numbers to quantize", "нет чисел для квантования"}},
    {ProblemCode::NoNormals,
     "no_normals",
     {"{type} has no normal numbers (its one exponent above 0 holds infinity and the NaNs): no "
      "tasks are set in it",
      "в {type} нет нормализованных чисел (единственный порядок выше 0 занят бесконечностью и "
      "NaN): задания в нём не составляются"}},
    {ProblemCode::NotAnExactValue,
     "not_an_exact_value",
     {"not an exact value: write a decimal number, 2^e or m × 2^e",
      "это не точное значение: напишите десятичное число, 2^e или m × 2^e"}},
    {ProblemCode::NotARow,
     "not_a_row",
     {"a row is four numbers, e; E; M; V (separated by ';' or blanks)",
      "строка — это четыре числа, e; E; M; V (через «;» или пробелы)"}},
    {ProblemCode::NotAVerdict,
     "not_a_verdict",
     {"answer yes, or no and values of {names} that break it, each a finite number of {type} "
      "({example})",
      "ответьте «да» или «нет» и значения {names}, при которых оно нарушается, каждое — "
      "конечное число {type} ({example})"},
     {},
     [](const Problem& p, Language l, Fills& fills) {
       // The number of variables shapes both texts, and anything other than 1 or 2 is worded as
       // three. With 2 the English fills are "x and y" and "no: x = 1; y = 2^-24".
       const std::int64_t n = IntegerNamed(p, "variables");
       fills.push_back({"names", n == 1   ? std::string("x")
                                 : n == 2 ? Say(l, {"x and y", "x и y"})
                                          : Say(l, {"x, y and z", "x, y и z"})});
       const std::string example = n == 1   ? "x = 1"
                                   : n == 2 ? "x = 1; y = 2^-24"
                                            : "x = 1; y = 2^-24; z = 2^-24";
       fills.push_back({"example", Say(l, {"no: ", "нет: "}) + example});
     }},
    {ProblemCode::EmptyExpression,
     "empty",
     {"the expression is empty", "выражение пусто"},
     {},
     nullptr,
     false},
    {ProblemCode::ExpectedOperand,
     "expected_operand",
     {"a number, '(' or a function was expected, not '{found}'",
      "ожидалось число, «(» или функция, а не «{found}»"},
     {"the expression ends where a number was expected",
      "выражение кончается там, где ожидалось число"}},
    {ProblemCode::ExpectedOperator,
     "expected_operator",
     {"an operator was expected, not '{found}'", "ожидался знак операции, а не «{found}»"}},
    {ProblemCode::UnexpectedCharacter,
     "unexpected_character",
     {"'{found}' is not part of an expression", "«{found}» не может стоять в выражении"}},
    {ProblemCode::UnclosedParenthesis,
     "unclosed_parenthesis",
     {"this parenthesis is not closed", "эта скобка не закрыта"}},
    {ProblemCode::UnmatchedParenthesis,
     "unmatched_parenthesis",
     {"')' closes no parenthesis", "«)» не закрывает никакой скобки"}},
    {ProblemCode::UnknownFunction,
     "unknown_function",
     {"no function '{found}' (there are sqrt, fma and a named type's cast, single(x))",
      "нет функции «{found}» (есть sqrt, fma и приведение к именованному типу, single(x))"}},
    {ProblemCode::ExpectedParenthesis,
     "expected_parenthesis",
     {"'(' was expected after the function's name", "после имени функции ожидалась «(»"}},
    {ProblemCode::ArgumentCount,
     "argument_count",
     {"{found} takes {arguments}", "{found} принимает аргументов: {takes}"},
     {},
     FillArguments},
    {ProblemCode::TooDeep,
     "too_deep",
     {"nested more than {max_depth} deep", "вложенность глубже {max_depth}"},
     {},
     FillExpressionLimits},
    {ProblemCode::TooLong,
     "too_long",
     {"more than {max_operations} operations", "больше {max_operations} операций"},
     {},
     FillExpressionLimits},
    {ProblemCode::HexLength,
     "hex_length",
     {"{found} has {given_digits} hex digits; {type} takes {takes_digits}",
      "в {found} цифр: {given_digits}, а {type} занимает {takes_digits}"}},
    {ProblemCode::NumberOverflow,
     "overflow",
     {"'{found}': {window}", "«{found}»: переполнение"},
     {},
     FillOverflow},
    {ProblemCode::NotAClass,
     "not_a_class",
     {"not a class: {classes}", "это не класс: {classes}"},
     {},
     FillClasses},
    {ProblemCode::NotBytes,
     "not_bytes",
     {"not the bytes of {type}: {hex_digits} hex digits or {bit_count} bits, most significant "
      "first",
      "это не байты {type}: {hex_digits} шестнадцатеричных цифр или {bit_count} бит, старшие "
      "первыми"}},
    {ProblemCode::NotBytesNorNumber,
     "not_bytes",
     {"not the bytes of {type}: {hex_digits} hex digits or {bit_count} bits, most significant "
      "first, or a decimal number",
      "это не байты {type}: {hex_digits} шестнадцатеричных цифр или {bit_count} бит, старшие "
      "первыми, или десятичное число"}},
    {ProblemCode::AnswerNotUtf8,
     "not_utf8",
     {"the answer is not valid UTF-8", "ответ — не корректный UTF-8"}},
    {ProblemCode::AnswerNotANumber,
     "not_a_number",
     {"not a decimal number", "это не десятичное число"}},
    {ProblemCode::BadPattern,
     "bad_pattern",
     {"not the type's bytes in hex", "это не байты типа в шестнадцатеричной записи"}},
    {ProblemCode::BadConversion,
     "bad_pattern",
     {"a type's name and a pattern of it", "имя типа и его образ"}},
    {ProblemCode::BadOperation,
     "bad_operation",
     {"a value, an operation (+ - * / sqrt) and an operand, each on a line of its own",
      "значение, операция (+ - * / sqrt) и операнд, каждое на своей строке"}},
    {ProblemCode::BadBit, "bad_bit", {"no such bit", "нет такого бита"}},
    {ProblemCode::NoSuchSet,
     "no_such_set",
     {"a set is written like s2-7", "набор пишется так: s2-7"}},
    {ProblemCode::NoSuchTask,
     "no_such_task",
     {"'{task}' is no task (a task is written like s2-7-3)",
      "«{task}» — не задание (задание пишется так: s2-7-3)"}},
    {ProblemCode::MalformedRequest,
     "malformed_request",
     {"a request has four lines before its input", "у запроса четыре строки перед вводом"}},
    {ProblemCode::NoSuchType, "no_such_type", {"no type '{name}'", "нет типа «{name}»"}},
    {ProblemCode::BadMark,
     "bad_mark",
     {"the decimal mark is one character", "десятичный знак — один символ"}},
    {ProblemCode::TypeRequired, "type_required", {"{command} needs a type", "{command} нужен тип"}},
    {ProblemCode::NoWindow,
     "no_window",
     {"no window reads {type}", "ни одно окно не читает {type}"}},
    {ProblemCode::NoSuchCommand,
     "no_such_command",
     {"no command '{command}'", "нет команды «{command}»"}},
}};

// Proves at compile time that row i belongs to code i, which the unchecked indexing in the
// functions below relies on. It also catches a forgotten row: the array's size is fixed by the
// enum, so a row left out shifts the later ones, and the zeroed element at the end carries code 0.
constexpr bool RowsInOrder() {
  for (int i = 0; i < ProblemCodeCount; ++i) {
    if (static_cast<int>(ProblemRows[static_cast<std::size_t>(i)].code) != i) return false;
  }
  return true;
}
static_assert(RowsInOrder(), "one row per problem, in the order of the codes");

struct NoteRow {
  ProblemNote note;
  Words words;
};
constexpr std::array<NoteRow, ProblemNoteCount> NoteRows = {{
    {ProblemNote::NanOrInfinity,
     {" NaNs and infinities have no decimal text: give their bytes with --hex",
      " У NaN и бесконечностей нет десятичной записи: дайте их байты с --hex"}},
    {ProblemNote::OtherMark,
     {" (the decimal mark here is '{mark}'; with --mark {other_mark} this text reads)",
      " (десятичный знак здесь '{mark}'; с --mark {other_mark} этот текст читается)"}},
    {ProblemNote::LengthQuestion,
     {" (--fit pads or cuts as the window does)", " (--fit дополняет или обрезает, как окно)"}},
}};
// The last row alone is tested. If a row is left out, the array's final element is zeroed and its
// note is 0 instead of the last value, so the build stops. The order among the earlier rows has to
// be kept by hand when a note is added.
static_assert(static_cast<int>(NoteRows[ProblemNoteCount - 1].note) == ProblemNoteCount - 1);

// Every value, quote and made text a problem's words may name.
// The values the words name, as views into the problem and into the texts made for it.
struct HeldFills {
  // Owns the characters that part of `list` points to. Moving the struct keeps those views valid,
  // because the vector hands over its buffer and the strings stay where they are. A copy's views
  // would still point into the original's strings.
  Fills made;  // the whole numbers written out, the type's name, the row's own
  // The views: in place where they are few (a problem is worded for every rejected line; a
  // vector cost 7 % more of to-hex's instructions over rejected lines).
  SmallVector<FillView, 8> list;
  // Neither the name nor the text is copied, so both must outlive this object.
  void Add(const char* name, std::string_view value) { list.push_back({name, value}); }
  std::span<const FillView> views() const { return {list.data(), list.size()}; }
};

// Works in two passes: first every text that has to be made, then the views of everything. The
// result depends on the language through the row's function, so wording in a second language needs
// a second call.
HeldFills FillsOf(const Problem& p, const ProblemRow& row, Language l) {
  HeldFills fills;
  for (const auto& [name, value] : p.values) {
    // Strings are left for the second pass, which can view them in place. Bools and lists are
    // passed over in both.
    if (const std::int64_t* n = std::get_if<std::int64_t>(&value))
      fills.made.push_back({name.c_str(), std::to_string(*n)});
  }
  if (p.kind) fills.made.push_back({"type", TypeName(*p.kind)});
  // Runs after the integers are written out, so a row's words can use raw and worded forms
  // together: a problem of no matching length has both {given_digits} as "6" and {given} as "6 hex
  // digits".
  if (row.fill) row.fill(p, l, fills.made);
  // The views once every made text is in place.
  for (const auto& [name, value] : p.values) {
    // `made` must not grow from here on. A reallocation would move its strings, and a short string
    // may keep its characters inside the object itself, so a view taken earlier would be left
    // pointing at freed memory.
    if (const std::string* s = std::get_if<std::string>(&value)) fills.Add(name.c_str(), *s);
  }
  for (const auto& [name, value] : p.quotes) fills.Add(name, value);
  for (const auto& [name, value] : fills.made) fills.Add(name, value);
  return fills;
}

}  // namespace

// The text is a literal from the table, so the pointer stays good for the whole run. As in the
// other lookups by code, the value must be one of the enumerators.
const char* ProblemCodeName(ProblemCode code) {
  return ProblemRows[static_cast<std::size_t>(code)].name;
}

std::optional<Language> WindowLanguage(ProblemCode code) {
  return ProblemRows[static_cast<std::size_t>(code)].window;
}

// Appends in a fixed order: column prefix, the problem's words, then its notes. It adds no line
// end, and the notes' own words begin with a blank that parts them from the sentence.
void AppendProblemText(TextSink& out, const Problem& problem, ProblemWording wording) {
  const ProblemRow& row = ProblemRows[static_cast<std::size_t>(problem.code)];
  const Language l = wording.words;
  // An absent "found" and an empty one count alike: both mean the expression stopped there.
  // ExpectedOperand then says that the expression ends, where the ordinary words would quote
  // nothing between two quotation marks.
  const bool alone = row.alone.english && TextNamed(problem, "found").empty();
  const Words words = alone ? row.alone : row.words;
  const HeldFills fills = FillsOf(problem, row, l);
  // The column is optional, so it is looked for before IntegerNamed, which demands it. For a row
  // with `atColumn` false, as with an empty expression, the number is not worded, though it would
  // still be written as a JSON value.
  if (row.atColumn && ValueNamed(problem, "column")) {
    out.Append(Say(l, {"column ", "столбец "}) + std::to_string(IntegerNamed(problem, "column")) +
               ": ");
  }
  AppendFilledWords(out, l == Language::Russian ? words.russian : words.english, fills.views());
  // Without a notes language the problem's notes are dropped silently, which is how a caller gets
  // the words alone.
  if (wording.notes) {
    for (const ProblemNote note : problem.notes) {
      // A row's own fills may be worded in the notes' language.
      const HeldFills noted =
          *wording.notes == l ? HeldFills{} : FillsOf(problem, row, *wording.notes);
      // When both languages agree, the fills made for the sentence serve again; otherwise a set in
      // the notes' language is made for this note. Both operands are named objects, so the choice
      // copies nothing and the views stay valid during the call.
      AppendFilledWords(out, Say(*wording.notes, NoteRows[static_cast<std::size_t>(note)].words),
                        (*wording.notes == l ? fills : noted).views());
    }
  }
}

std::string ProblemText(const Problem& problem, ProblemWording wording) {
  StringSink text;
  AppendProblemText(text, problem, wording);
  return text.text();
}

// Expects an object to be open in the writer and leaves it open, so the caller can put its own
// keys around these.
void WriteProblemKeys(JsonWriter& json, const Problem* problem, ProblemWording wording) {
  json.Key("error");
  if (!problem) return json.Null();
  // The default wording has notes in English, so they become part of this string. A caller that
  // wants the words alone has to pass a wording without notes.
  json.String(ProblemText(*problem, wording));
  json.Key("error_code");
  json.String(ProblemCodeName(problem->code));
  // The values go out typed, under the very names the words use, so renaming one changes both the
  // table's holes and the JSON. The kind, the quotes and the notes get no keys here; they show
  // only through the sentence. A value named "error" or "error_code" would repeat a key already
  // written.
  for (const auto& [name, value] : problem->values) {
    json.Key(name);
    if (const bool* b = std::get_if<bool>(&value)) {
      json.Bool(*b);
    } else if (const std::int64_t* n = std::get_if<std::int64_t>(&value)) {
      json.Integer(*n);
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
      json.String(*s);
    } else {
      // The variant has four alternatives and three are ruled out above, so this can only be the
      // list of strings. A fifth alternative would need its own branch, or std::get would throw
      // here.
      json.BeginArray();
      for (const std::string& item : std::get<std::vector<std::string>>(value)) json.String(item);
      json.EndArray();
    }
  }
}

}  // namespace mantika
