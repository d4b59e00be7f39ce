/*
 * Turns a Task into the texts a person reads: the given, the question, the answer in words, the
 * worked steps and the lines of a verdict, in English or Russian. TaskQuestion and TaskSteps
 * choose by the task's kind and by what it asks, and hand the longer cases to helpers for formats,
 * identities, byte answers and neighbours. Steps are collected through a StepWriter into an
 * ExplainedSteps, often after the steps of a general explanation of bytes, a decimal or a
 * calculation. WriteWorksheetLines joins all of this for a whole set. The task's own texts use a
 * decimal point; WithMark puts in the reader's mark for display.
 */
#include "exercise_lines.h"

#include "calculation.h"
#include "calculation_lines.h"
#include "class_words.h"
#include "decimal_reading.h"
#include "explanation.h"
#include "hex_codec.h"
#include "mistake_words.h"
#include "real_fields.h"
#include "rounding_words.h"
#include "step_bits.h"
#include "step_writer.h"
#include "value_report.h"

namespace mantika {

namespace {

std::string Hex(const Task& task, const ByteImage& image) {
  return ImageToHexAscii(task.id.set.type, image);
}

// "31, 22–20".
std::string BitList(const std::vector<BitRange>& bits) {
  std::string text;
  // A range of one bit is written as one number: {31, 31} and {22, 20} give "31, 22–20".
  for (const BitRange& r : bits) {
    text += (text.empty() ? "" : ", ") + std::to_string(r.high) +
            (r.low != r.high ? "–" + std::to_string(r.low) : "");
  }
  return text;
}

}  // namespace

// What the question starts from, as the reader sees it. Kinds without a case of their own show the
// pattern's bytes. An identity also lands there, but its question is built from the expression and
// does not use this text.
std::string GivenText(const Task& task, char32_t mark) {
  switch (task.kind) {
    case TaskKind::ToBytes:
      return WithMark(task.decimal, mark);
    case TaskKind::Operation:
      return WithMark(task.expression, mark);
    case TaskKind::Format:
      return TypeName(task.id.set.type);
    // The pattern is in the source type, so its bytes are written by that type's size, not by the
    // size of the type converted to.
    case TaskKind::Convert:
      return ImageToHexAscii(task.source, task.pattern);
    default:
      return Hex(task, task.pattern);
  }
}

namespace {

// Up to level 2 in a mode, a conversion names the two values the number lies between, so
// that the question is which of them the mode takes (level 3 leaves them to be found):
// " It lies between 3D CC CC CC and 3D CC CC CD: which of the two is it?". Nothing where the
// number is stored exactly.
std::string NeighboursGiven(const Task& task, Language l) {
  const RealKind kind = task.id.set.type;
  if (!task.id.set.mode || task.id.set.level > 2) return "";
  // Rounding the same text down and up brackets the number. It is read with a point because
  // task.decimal is the unmarked text; the reader's mark never reaches this call. Equal images
  // mean both directions met at a stored value, and then there is no pair to name.
  const DecimalReading down = ReadDecimal(kind, task.decimal, U'.', RoundingMode::TowardNegative);
  const DecimalReading up = ReadDecimal(kind, task.decimal, U'.', RoundingMode::TowardPositive);
  if (down.image == up.image) return "";
  return Say(l, {" It lies between ", " Оно лежит между "}) + ImageToHexAscii(kind, down.image) +
         Say(l, {" and ", " и "}) + ImageToHexAscii(kind, up.image) +
         Say(l, {": which of the two is it?", ": какое из двух?"});
}

// "e4m3-ieee (1 sign bit, 4 exponent bits, 3 fraction bits; the all-ones exponent holds ±∞
// and the NaNs)", the bias named where it is not 2^(k−1) − 1.
std::string FormatWords(RealKind kind, Language l) {
  const bool ru = l == Language::Russian;
  // English needs only a plural s for anything but 1, while Russian chooses among three forms by
  // the number, so each call passes all three.
  const auto count = [&](int n, const char* en, const char* one, const char* few,
                         const char* many) {
    return std::to_string(n) + " " +
           (ru ? RussianCount(n, one, few, many) : std::string(en) + (n == 1 ? "" : "s"));
  };
  std::string text =
      TypeName(kind) + " (" + count(1, "sign bit", "бит знака", "бита знака", "бит знака") + ", " +
      count(ExponentBits(kind), "exponent bit", "бит порядка", "бита порядка", "бит порядка") +
      ", " +
      count(FractionBits(kind), "fraction bit", "бит дробной части", "бита дробной части",
            "бит дробной части");
  if (!HasHiddenBit(kind)) text += Say(l, {" and a stored integer bit", " и хранимый целый бит"});
  // For 4 exponent bits the standard bias is 2^3 − 1 = 7, so a format with 4 such bits and bias 7
  // gets no bias clause, and one with bias 8 does.
  if (Bias(kind) != StandardBias(ExponentBits(kind)))
    text += Say(l, {", bias ", ", смещение "}) + std::to_string(Bias(kind));
  return text + "; " + TopExponentWords(kind, l) + ")";
}

// "its 2 bytes in hex, most significant first."
std::string BytesInHex(RealKind kind, Language l) {
  // The byte order is mentioned for two bytes or more; a single byte has none to state.
  const int n = ByteSize(kind);
  return Say(l, {": its ", ": его "}) + std::to_string(n) +
         (l == Language::Russian ? " " + RussianCount(n, "байт", "байта", "байт")
          : n == 1               ? " byte"
                                 : " bytes") +
         Say(l, {n == 1 ? " in hex." : " in hex, most significant first.",
                 n == 1 ? " в шестнадцатеричном виде."
                        : " в шестнадцатеричном виде, старший первым."});
}

}  // namespace

std::string IdentityReasonText(const Task& task, Language l) {
  // An empty example means that the identity holds, and this flag selects between the reason it is
  // true and the reason it fails. W, the type passed through, has a name just for a round trip and
  // is filled with an empty text elsewhere.
  const bool through = task.identity == Identity::RoundTrip;
  return FillWords(
      Say(l, IdentityReason(task.identity, task.example.empty())),
      {{"T", TypeName(task.id.set.type)}, {"W", through ? TypeName(task.source) : ""}});
}

std::string VariablesText(const Task& task, Language l) {
  // The count must agree with the variables in the expression and with the number of values in a
  // counterexample; whatever is not 1 or 2 is worded as three.
  switch (IdentityVariables(task.identity)) {
    case 1:
      return "x";
    case 2:
      return Say(l, {"x and y", "x и y"});
    default:
      return Say(l, {"x, y and z", "x, y и z"});
  }
}

// Splits the expression at its comparison, dropping the operator with its spaces: "x + y == y + x"
// gives "x + y" and "y + x". The spaces are part of the search, so the expression must be written
// with them.
std::pair<std::string, std::string> IdentitySideTexts(const Task& task) {
  const std::string& text = task.expression;
  for (const std::string_view op : {" == ", " > "}) {
    if (const std::size_t at = text.find(op); at != std::string::npos)
      return {text.substr(0, at), text.substr(at + op.size())};
  }
  // Reached when neither operator is found. Where asserts are compiled out, the whole text becomes
  // the left side and the right side is empty.
  assert(false && "an identity compares two sides");
  return {text, ""};
}

namespace {

// "Is x + y == y + x true for all finite x and y of single, ...?"
std::string IdentityQuestion(const Task& task, Language l, char32_t mark) {
  // A set without a mode is worded as ties to even. IdentitySteps takes the same default, so the
  // question and its solution speak of the same rounding.
  const RoundingMode mode = task.id.set.mode.value_or(RoundingMode::TiesToEven);
  const int n = IdentityVariables(task.identity);
  return Say(l, {"Is ", "Верно ли "}) + WithMark(task.expression, mark) +
         Say(l, {n == 1 ? " true for every finite " : " true for all finite ",
                 n == 1 ? " для любого конечного " : " для любых конечных "}) +
         VariablesText(task, l) + Say(l, {" of ", " типа "}) + TypeName(task.id.set.type) +
         Say(l, {", every number and every operation rounded ",
                 ", если каждое число и каждая операция округляются "}) +
         RoundingModeWords(mode, l) +
         Say(l, {"? (== compares values: 0 == −0, and a NaN equals nothing.) Answer yes, or no "
                 "and values that break it (no: ",
                 "? (== сравнивает значения: 0 == −0, а NaN не равен ничему.) Ответьте «да» или "
                 "«нет» и значения, при которых оно нарушается (нет: "}) +
         (n == 1   ? "x = …)."
          : n == 2 ? "x = …; y = …)."
                   : "x = …; y = …; z = …).");
}

// A question about the format itself: the words before its description and after it.
struct FactQuestion {
  Asks asks;
  Words before, after;
};
// Shared ending of the questions whose answer is a value, telling the reader which two ways of
// writing it are asked for.
constexpr Words Exactly = {"? Exactly: a decimal, or as m × 2^e.",
                           "? Точно: десятичной дробью или в виде m × 2^e."};
// TaskQuestion searches this table by asks before its switch. A question about a format therefore
// needs a row here and no case there; with neither, its text comes out empty.
constexpr FactQuestion FactQuestions[] = {
    {Asks::Bias, {"What is the bias of ", "Каково смещение порядка "}, {"?", "?"}},
    {Asks::Largest,
     {"What is the largest finite value of ", "Каково наибольшее конечное значение в "},
     Exactly},
    {Asks::SmallestNormal,
     {"What is the smallest positive normal value of ",
      "Каково наименьшее положительное нормализованное значение в "},
     Exactly},
    {Asks::SmallestDenormal,
     {"What is the smallest positive denormal value of ",
      "Каково наименьшее положительное денормализованное значение в "},
     Exactly},
    {Asks::LargestDenormal,
     {"What is the largest denormal value of ", "Каково наибольшее денормализованное значение в "},
     Exactly},
    {Asks::UlpOfOne,
     {"What is the machine epsilon (the gap between 1 and the next larger value) of ",
      "Каково машинный эпсилон (расстояние от 1 до следующего большего значения) в "},
     Exactly},
    {Asks::NanCount, {"How many patterns of ", "Сколько образов "}, {" are NaNs?", " — это NaN?"}},
    {Asks::OneToTwo,
     {"How many values of ", "Сколько значений "},
     {" lie in [1, 2)?", " лежит в [1, 2)?"}},
};

// A task answered by bytes: a conversion of a decimal, an operation, a pattern of another type.
std::string BytesQuestion(const Task& task, Language l, const std::string& given,
                          const std::string& rounding) {
  const RealKind kind = task.id.set.type;
  const std::string type = TypeName(kind);
  // The operation has two wordings: with a mode in the set, the rounding is named and applied to
  // both the stored numbers and the result; without one, the text refers to IEEE 754 rounding.
  if (task.kind == TaskKind::Operation) {
    if (task.id.set.mode) {
      return Say(l, {"Compute ", "Вычислите "}) + given + Say(l, {" in ", " в "}) + type +
             rounding +
             Say(l, {": each number stored and the result rounded so; the bytes of the "
                     "result, most significant first.",
                     ": каждое число записано и результат округлён так; байты результата, "
                     "старший первым."});
    }
    return Say(l, {"Compute ", "Вычислите "}) + given + Say(l, {" in ", " в "}) + type +
           Say(l, {", each number stored and the result rounded as IEEE 754 rounds: the "
                   "bytes of the result, most significant first.",
                   ", каждое число записано и результат округлён по IEEE 754: байты "
                   "результата, старший первым."});
  }
  // The target format is described in full, fields and top exponent included, while the source is
  // just named.
  if (task.kind == TaskKind::Convert) {
    return Say(l, {"Convert the ", "Переведите "}) + TypeName(task.source) +
           Say(l, {" with the bytes ", " с байтами "}) + given + Say(l, {" to ", " в "}) +
           FormatWords(kind, l) + rounding + BytesInHex(kind, l);
  }
  // The remaining byte question is a decimal to be stored. The hint about the two neighbours comes
  // last and is empty unless the set has a mode and a level of at most 2.
  return Say(l, {"Write ", "Запишите "}) + given + Say(l, {" as ", " как "}) + type + rounding +
         BytesInHex(kind, l) + NeighboursGiven(task, l);
}

}  // namespace

std::string TaskQuestion(const Task& task, Language l, char32_t mark) {
  const RealKind kind = task.id.set.type;
  const std::string type = TypeName(kind);
  const std::string given = GivenText(task, mark);
  const std::optional<RoundingMode> mode = task.id.set.mode;
  // ", rounding toward zero (roundTowardZero)": the set's mode, where it has one.
  const std::string rounding = mode ? Say(l, {", rounding ", ", с округлением "}) +
                                          RoundingModeWords(*mode, l) + " (" +
                                          RoundingModeStandardName(*mode) + ")"
                                    : "";
  // Format facts are answered here first, so the switch below sees just the questions about a
  // pattern, a number or an identity.
  for (const FactQuestion& q : FactQuestions) {
    if (q.asks == task.asks) return Say(l, q.before) + FormatWords(kind, l) + Say(l, q.after);
  }
  switch (task.asks) {
    default:  // the format's facts, above
      break;
    case Asks::Bytes:
      return BytesQuestion(task, l, given, rounding);
    case Asks::Exact:
      return Say(l, {"What is the exact decimal value of the ",
                     "Каково точное десятичное значение "}) +
             type + Say(l, {" with the bytes ", " с байтами "}) + given + "?";
    case Asks::Shortest:
      return Say(l, {"Which is the shortest decimal text that reads back as the ",
                     "Какой самый короткий десятичный текст читается обратно как "}) +
             type + " " + given + "?";
    case Asks::Class:
      return Say(l, {"Which class has the ", "К какому классу относится "}) + type + " " + given +
             "? (" + ClassChoices(kind, l) + ")";
    case Asks::Next:
      return Say(l, {"Which bytes has the next ", "Какие байты у следующего "}) + type +
             Say(l, {" after ", " после "}) + given + Say(l, {", toward +∞?", " в сторону +∞?"});
    case Asks::Previous:
      return Say(l, {"Which bytes has the ", "Какие байты у "}) + type +
             Say(l, {" before ", " перед "}) + given + Say(l, {", toward −∞?", " в сторону −∞?"});
    case Asks::Ulp:
      return Say(l, {"What is the exact value of the ulp (the weight of the last significand "
                     "bit) of the ",
                     "Каково точное значение ulp (веса последнего бита мантиссы) "}) +
             type + " " + given + "?";
    case Asks::Always:
      return IdentityQuestion(task, l, mark);
    case Asks::Row:
      return Say(l, {"Fill in the row of ", "Заполните строку таблицы "}) + type +
             Say(l, {"'s table for ", " для "}) + given +
             Say(l, {": its exponent field e, exponent E, significand M and value V = ±M × 2^E, "
                     "as e; E; M; V.",
                     ": поле порядка e, порядок E, мантиссу M и значение V = ±M × 2^E в виде "
                     "e; E; M; V."});
  }
  // Reached through the default case, for a value of asks that has neither a table row nor a case.
  return "";
}

namespace {

// A question about the format: its fields, its bias and normal exponents, what the top of its
// range holds, then the pattern asked for taken apart, or the count.
ExplainedSteps FormatSteps(const Task& task, Language l, char32_t mark) {
  const RealKind kind = task.id.set.type;
  ExplainedSteps steps;
  // The writer adds to the steps object that is returned, so the order of the calls below is the
  // order in which the reader sees the steps.
  StepWriter w(steps, l, mark);
  w.Title(FormatWords(kind, l));
  const int x = ExponentBits(kind), y = FractionBits(kind), bias = Bias(kind);
  // The third term is MantissaBits, not FractionBits, so that a stored integer bit is counted and
  // the sum comes to the format's full width. For e4m3-ieee it is 1 + 4 + 3 = 8.
  w.Step(StepTopic::Fields, w({"Fields: ", "Поля: "}) + "1 + " + std::to_string(x) + " + " +
                                std::to_string(MantissaBits(kind)) + " = " +
                                std::to_string(BitCount(kind)) + w({" bits", " бит"}));
  // The exponent field of the largest finite value, which need not be all ones. In e4m3-ieee the
  // all-ones field 15 is kept for ∞ and NaN, so top is 14 and with bias 7 the normal exponents run
  // from 1 − 7 = -6 to 14 − 7 = 7.
  const int top = static_cast<int>(LargestFields(kind, false).exponentField);
  w.Step(StepTopic::Exponent, bias == StandardBias(x)
                                  ? w({"Bias: 2^(", "Смещение: 2^("}) + std::to_string(x) +
                                        " − 1) − 1 = " + std::to_string(bias)
                                  : w({"Bias: ", "Смещение: "}) + std::to_string(bias) +
                                        w({", as the format gives it", ", как задано форматом"}));
  w.Detail(w({"normal exponents: from 1 − ", "нормализованные порядки: от 1 − "}) +
           std::to_string(bias) + " = " + std::to_string(1 - bias) + w({" to ", " до "}) +
           std::to_string(top) + " − " + std::to_string(bias) + " = " + std::to_string(top - bias));
  w.Step(StepTopic::Class,
         w({"The top of the range: ", "Верх диапазона: "}) + TopExponentWords(kind, l));
  // Some facts are the value of a particular pattern, and that pattern is then taken apart like
  // given bytes. Where there is none, the solution goes straight on to the reasoning below.
  if (const std::optional<ByteImage> image = FactPattern(task)) {
    w.Step(StepTopic::FieldValues, w({"The pattern: ", "Образ: "}) + Hex(task, *image));
    const ExplainedSteps bytes =
        BytesExplanationSteps(Hex(task, *image), InspectImage(kind, *image, mark), l, mark);
    // Only the steps are taken over, not the title of that explanation, since this solution
    // already has its own. They go into the same list that w adds to and so stand before the steps
    // that follow.
    for (const ExplainedStep& step : bytes.steps) steps.steps.push_back(step);
  }
  switch (task.asks) {
    case Asks::OneToTwo:
      // With y = 3 the values are 1, 1.125 and so on up to 1.875, which makes 2^3 = 8; 2 itself
      // has the next exponent and is not counted.
      w.Step(StepTopic::FieldValues, w({"[1, 2) is one exponent, 0: every fraction of ",
                                        "[1, 2) — один порядок, 0: "
                                        "любая дробная часть из "}) +
                                         std::to_string(y) + w({" bits, 2^", " бит, 2^"}) +
                                         std::to_string(y) + w({" values", " значений"}));
      break;
    // The digits shown are binary: y = 3 gives 1.000 and then 1.001. The case y == 0 has to be
    // kept apart, because y − 1 would be -1, which cast to size_t asks for a string of enormous
    // length.
    case Asks::UlpOfOne:
      // With no fraction bits the value after 1 is 2.
      w.Step(StepTopic::FieldValues,
             y == 0 ? w({"1 = 1 × 2^0, the next value 1 × 2^1",
                         "1 = 1 × 2^0, следующее значение "
                         "1 × 2^1"})
                    : "1 = 1." + std::string(static_cast<std::size_t>(y), '0') +
                          w({" × 2^0, the next value 1.", " × 2^0, следующее значение 1."}) +
                          std::string(static_cast<std::size_t>(y - 1), '0') + "1 × 2^0");
      // In a format with 3 fraction bits and a hidden bit p is 4, so ε = 2^(1 − 4) = 0.125, the
      // same gap as between 1.000 and 1.001 in binary.
      w.Detail(w({"the gap is the weight of the last fraction bit: ε = 2^(1 − p), p = ",
                  "расстояние — вес последнего бита дробной части: ε = 2^(1 − p), p = "}) +
               std::to_string(Precision(kind)));
      w.Detail(
          w({"the other convention, the unit roundoff u = ε / 2 = 2^−p, bounds the relative "
             "error of rounding to nearest",
             "другое соглашение, единица округления u = ε / 2 = 2^−p, ограничивает "
             "относительную погрешность округления к ближайшему"}));
      break;
    case Asks::NanCount:
      // The wording follows what the format does with its top exponent. With Specials the zero
      // fraction is left out because it is ∞: 3 fraction bits give 2^3 − 1 = 7 fractions, and with
      // either sign 14 NaNs. The total itself is left to the closing answer step.
      w.Step(StepTopic::Class,
             TopExponentOf(kind) == TopExponent::Specials
                 ? w({"NaNs: the all-ones exponent with a fraction not 0, 2^",
                      "NaN: порядок из одних единиц и дробная часть не 0, 2^"}) +
                       std::to_string(y) + " − 1" +
                       w({" fractions, of either sign", " дробей, с любым знаком"})
             : TopExponentOf(kind) == TopExponent::NanOnly
                 ? w({"NaNs: exponent and fraction all ones, of either sign",
                      "NaN: порядок и дробная часть из одних единиц, с любым знаком"})
             : TopExponentOf(kind) == TopExponent::UnsignedZero
                 ? w({"NaNs: the pattern of −0 alone", "NaN: только образ −0"})
                 : w({"NaNs: none, every pattern is a number", "NaN: нет, каждый образ — число"}));
      break;
    default:
      break;
  }
  // The closing step uses AnswerText, the same text that is given as the task's answer, so the
  // solution cannot end on a differently written one.
  w.Step(StepTopic::Exact, w({"The answer: ", "Ответ: "}) + AnswerText(task, mark));
  return steps;
}

// An identity: what x, y, z range over and how each side is computed, then why it holds, or
// the values that break it and each side's value at them.
ExplainedSteps IdentitySteps(const Task& task, Language l, char32_t mark) {
  // The steps take one of two courses after the opening: if there is no counterexample, the reason
  // and a yes end them; otherwise the values that break the identity are shown and both sides are
  // worked out at them.
  const RealKind kind = task.id.set.type;
  const RoundingMode mode = task.id.set.mode.value_or(RoundingMode::TiesToEven);
  ExplainedSteps steps;
  StepWriter w(steps, l, mark);
  w.Title(WithMark(task.expression, mark) + w({" in ", " в "}) + TypeName(kind));
  w.Step(StepTopic::Operand,
         VariablesText(task, l) +
             w({IdentityVariables(task.identity) == 1 ? ": any finite value of "
                                                      : ": any finite values of ",
                IdentityVariables(task.identity) == 1 ? ": любое конечное значение "
                                                      : ": любые конечные значения "}) +
             TypeName(kind) +
             w({"; every number and every operation rounded ",
                "; каждое число и каждая операция округляются "}) +
             RoundingModeWords(mode, l));
  if (task.example.empty()) {
    w.Step(StepTopic::Result, w({"It always holds: ", "Это верно всегда: "}) +
                                  WithMark(IdentityReasonText(task, l), mark));
    w.Step(StepTopic::Exact, w({"The answer: yes", "Ответ: да"}));
    return steps;
  }
  w.Step(StepTopic::Result, w({"It does not always hold: ", "Это верно не всегда: "}) +
                                WithMark(IdentityReasonText(task, l), mark));
  w.Step(StepTopic::Operand,
         w({"Values that break it: ", "Значения, при которых оно нарушается: "}) +
             ValuesText(task, task.example, mark));
  // Values and names are paired by position: the first is x, the second y, the third z. The
  // example must hold at most three values, as there are no further letters to take.
  for (std::size_t i = 0; i < task.example.size(); ++i) {
    w.Detail(std::string(1, "xyz"[i]) + " = " +
             SideValueText(kind, SideValue{task.example[i], false}, mark));
  }
  // Both sides are computed again from the example, under the mode named in the first step, so the
  // values shown are those this rounding gives.
  const IdentitySides sides =
      EvaluateIdentity(task.identity, kind, task.source, mode, task.example);
  // The texts of the sides must be in the same order as the computed values, left of the operator
  // first, since each text is printed as equal to its value.
  const auto [left, right] = IdentitySideTexts(task);
  w.Step(StepTopic::Operation,
         WithMark(left, mark) + " = " + SideValueText(kind, sides.left, mark));
  w.Step(StepTopic::Operation,
         WithMark(right, mark) + " = " + SideValueText(kind, sides.right, mark));
  w.Step(StepTopic::Exact,
         w({"The answer: no: ", "Ответ: нет: "}) + ValuesText(task, task.example, mark));
  return steps;
}

// The neighbour asked for: its bytes and value, and how its pattern follows from the given one.
void NeighbourStep(StepWriter& w, const Task& task, const Inspection& in, char32_t mark) {
  const RealKind kind = task.id.set.type;
  const bool next = task.asks == Asks::Next;
  // The neighbour is dereferenced unchecked, so the task must give a value that has one in the
  // direction asked for.
  const Neighbour& n = next ? *in.next : *in.previous;
  // Zero is set apart because its neighbours on both sides are the smallest denormals and the rule
  // of adding or subtracting 1 does not describe a change of sign. Otherwise going up grows a
  // positive number and shrinks a negative one: from single 1, 3F 80 00 00, the next is 3F 80 00
  // 01, but from −1, BF 80 00 00, it is BF 7F FF FF.
  const bool fromZero = in.valueClass == RealClass::Zero;
  // Up from a positive number and down from a negative one the magnitude grows.
  const bool grows = !fromZero && next != in.fields.sign;
  w.Step(StepTopic::Bits,
         w({next ? "The next value up, toward +∞: " : "The value below, toward −∞: ",
            next ? "Следующее значение в сторону +∞: " : "Предыдущее значение в сторону −∞: "}) +
             Hex(task, n.image) + " = " + WithMark(n.exact, mark));
  // The whole-number rule also covers a change of exponent, as the carry runs out of the fraction
  // into the exponent field: in single, 3F FF FF FF plus 1 is 40 00 00 00, which is 2.
  w.Detail(fromZero ? w({"from a zero either way the first value is the smallest denormal",
                         "от нуля в обе стороны первое значение — наименьшее "
                         "денормализованное"})
           : grows  ? w({"the magnitude grows: the pattern without its sign, read as a whole "
                          "number, plus 1",
                         "модуль растёт: образ без знака как целое число плюс 1"})
                    : w({"the magnitude shrinks: the pattern without its sign, read as a "
                          "whole number, minus 1",
                         "модуль уменьшается: образ без знака как целое число минус 1"}));
  // Down to zero from below in a format whose -0 pattern is its NaN.
  if (in.fields.sign && !HasNegativeZero(kind) &&
      ClassOf(kind, DecodeFields(kind, n.image)) == RealClass::Zero) {
    // Here the rule of minus 1 would end on the wrong pattern: in an 8-bit format of this sort 81
    // would become 80, the NaN. The note therefore gives the bytes of the zero that is really
    // reached.
    w.Detail(w({"", "в "}) + TypeName(kind) +
             w({" has no -0 (its pattern is the NaN): the zero is ",
                " нет -0 (его образ — NaN): ноль — это "}) +
             Hex(task, n.image));
  }
}

}  // namespace

// Differs from AnswerText in two cases: a class is given in words instead of its code, and the yes
// or no of an identity is translated for Russian. An English identity answer is already readable
// as AnswerText writes it.
std::string AnswerWords(const Task& task, Language l, char32_t mark) {
  if (task.asks == Asks::Class) return ClassWords(task.valueClass, l);
  if (task.asks == Asks::Always && l == Language::Russian)
    return task.example.empty() ? "да" : "нет: " + ValuesText(task, task.example, mark);
  return AnswerText(task, mark);
}

// Formats, identities, decimals and calculations have explanations of their own and return early.
// What is left starts from a given pattern: its bytes are explained first, then the step
// particular to the question is added.
ExplainedSteps TaskSteps(const Task& task, Language language, char32_t mark) {
  const RealKind kind = task.id.set.type;
  if (task.kind == TaskKind::Format) return FormatSteps(task, language, mark);
  if (task.kind == TaskKind::Identity) return IdentitySteps(task, language, mark);
  if (task.kind == TaskKind::ToBytes) {
    // The text is given the reader's mark before it is explained, and the same mark is passed to
    // the reading, so the two must stay in agreement. TaskStepBits reads the unmarked text with a
    // point instead.
    const std::string typed = WithMark(task.decimal, mark);
    return ExplanationSteps(typed,
                            *ExplainTyped(kind, typed, mark, StepNumbers::All, task.id.set.mode),
                            language, mark);
  }
  // A conversion is solved as an expression too, so task.expression must be set for both kinds. It
  // has to evaluate to a Calculation: std::get throws std::bad_variant_access on the other
  // outcome.
  if (task.kind == TaskKind::Operation || task.kind == TaskKind::Convert) {
    return CalculationSteps(
        std::get<Calculation>(EvaluateExpression(WithMark(task.expression, mark), kind, false, mark,
                                                 task.id.set.mode)),
        language, mark, 40);
  }
  const Inspection in = InspectImage(kind, task.pattern, mark);
  ExplainedSteps steps = BytesExplanationSteps(Hex(task, task.pattern), in, language, mark);
  // Continues the steps already made from the bytes, so whatever is written from here on follows
  // them.
  StepWriter w(steps, language, mark);
  switch (task.asks) {
    case Asks::Shortest:
      w.Step(StepTopic::Exact, w({"The shortest text that reads back as these bytes: ",
                                  "Самый короткий текст, читающийся обратно как эти байты: "}) +
                                   ToUtf8(*in.shortest));
      break;
    case Asks::Next:
    case Asks::Previous:
      NeighbourStep(w, task, in, mark);
      break;
    case Asks::Row: {
      const RowCells row = RowOf(task);
      // M and V share one whole-number significand with different powers of two. For e4m3-ieee 3C,
      // which is 0 0111 100, e is 7, E is 0 and the significand 12, so M = 12 × 2^-3 = 1.5. M is
      // written without a sign; the sign appears in V.
      w.Step(StepTopic::Exact,
             w({"The row: ", "Строка: "}) + "e = " + std::to_string(row.field) +
                 ", E = " + std::to_string(row.exponent) +
                 ", M = " + ExactValueText(false, row.significand, -FractionBits(kind), mark) +
                 ", V = " + ExactValueText(row.negative, row.significand, row.place, mark));
      // Explains why E is not e − bias here: with e = 0 and bias 7 that would give -7, while the
      // row has 1 − 7 = -6.
      if (in.valueClass == RealClass::Denormal) {
        w.Detail(w({"a denormal's E is 1 − bias, the smallest normal's, and its M is 0.f",
                    "у денормализованного E = 1 − смещение, как у наименьшего нормализованного, "
                    "а M = 0.f"}));
      }
      break;
    }
    case Asks::Ulp: {
      // The exponent that goes with the significand taken as a whole number is the weight of its
      // last bit, hence the ulp: for single 1 it is -23. The result is used unchecked, so the
      // pattern must be of a finite value.
      const std::optional<Magnitude> m = MagnitudeOf(kind, in.fields);
      w.Step(StepTopic::FieldValues, w({"The ulp, the weight of the last significand bit: 2^",
                                        "ulp, вес последнего бита мантиссы: 2^"}) +
                                         std::to_string(m->e) + " = " + WithMark(*in.ulp, mark));
      break;
    }
    default:
      break;
  }
  return steps;
}

// Tells which bits of the pattern a step is about. Kinds whose steps do not follow one given
// pattern or decimal return no ranges.
std::vector<BitRange> TaskStepBits(const Task& task, StepTopic topic) {
  const RealKind kind = task.id.set.type;
  if (task.kind == TaskKind::Operation || task.kind == TaskKind::Convert ||
      task.kind == TaskKind::Format || task.kind == TaskKind::Identity) {
    return {};
  }
  // For a decimal the bits depend on how this number was read and rounded, so the explanation is
  // made anew on each call, in the same mode as in TaskSteps. For a given pattern the type alone
  // is enough.
  if (task.kind == TaskKind::ToBytes)
    return StepBits(topic,
                    *ExplainTyped(kind, task.decimal, U'.', StepNumbers::All, task.id.set.mode));
  return StepBits(topic, kind);
}

// A right or unreadable answer takes one line. A wrong one gets two or three: the mistake, the
// bits if there are any, and the first step that went wrong.
std::vector<std::string> CheckLines(const Task& task, const AnswerCheck& check, Language l) {
  switch (check.verdict) {
    case AnswerCheck::Right:
      return {Say(l, {"right", "верно"})};
    case AnswerCheck::Unreadable:
      return {Say(l, {"cannot check: ", "нельзя проверить: "}) +
              ProblemText(check.problem, {l, l})};
    case AnswerCheck::Wrong:
      break;
  }
  std::vector<std::string> lines = {Say(l, {"wrong: ", "неверно: "}) +
                                    MistakeWords(task, check, l)};
  if (!check.bits.empty()) {
    // The test is a range over the enumerators, so the class mistakes must stay together in the
    // declaration, from ClassExponent to ClassFraction. For these the bits are a hint where to
    // look, not a difference between two patterns.
    lines.push_back(
        (check.mistake >= Mistake::ClassExponent && check.mistake <= Mistake::ClassFraction
             ? Say(l, {"bits to look at: ", "посмотрите на биты: "})
             : Say(l, {"bits that differ: ", "отличаются биты: "})) +
        BitList(check.bits));
  }
  lines.push_back(Say(l, {"first wrong step: ", "первый неверный шаг: "}) +
                  StepTopicWords(check.step, l));
  return lines;
}

// Prints a heading, then for each task its id and question, with the answer and the indented steps
// if wanted, and last a line on checking an answer. The student's name and the kind appear in the
// heading just where they are given.
void WriteWorksheetLines(LineSink& out, const TaskSet& set, int count, bool answers, Language l,
                         char32_t mark, const std::string* student) {
  out.Append(Say(l, {"Worksheet ", "Задания "}) + TaskSetText(set) +
             (student ? Say(l, {" for ", " для "}) + *student : "") + ": " + TypeName(set.type) +
             ", " + (set.kind ? std::string(TaskKindName(*set.kind)) + ", " : "") +
             Say(l, {"level ", "уровень "}) + std::to_string(set.level) + ", " +
             std::to_string(count) +
             (l == Language::Russian ? " " + RussianCount(count, "задание", "задания", "заданий")
              : count == 1 ? " task"
                           : " tasks"));
  out.EndLine();
  // The id with the number count is taken as the widest, so the questions line up: with 12 tasks
  // the id of task 1 is padded by one space. The resize below would cut an id longer than this.
  const std::size_t width = TaskIdText({set, count}).size();
  for (const Task& task : MakeTasks(set, count)) {
    std::string id = TaskIdText(task.id);
    id.resize(width, ' ');
    out.Append(id + "  " + TaskQuestion(task, l, mark));
    out.EndLine();
    if (!answers) continue;
    out.Append(Say(l, {"    answer: ", "    ответ: "}) + AnswerWords(task, l, mark));
    out.EndLine();
    // The steps are written to a string first, because each of their lines has to be indented
    // before it goes to the real sink.
    StringSink steps;
    WriteNumberedSteps(steps, TaskSteps(task, l, mark));
    std::string_view text = steps.text();
    // Takes one line per newline and moves the view past it. Text after the last newline would not
    // be printed, so the loop relies on the steps ending each line with one.
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;
         text.remove_prefix(end + 1)) {
      out.Append("    " + std::string(text.substr(0, end)));
      out.EndLine();
    }
  }
  out.Append(Say(l, {"Check an answer: mantika check TASK ANSWER",
                     "Проверить ответ: mantika check ЗАДАНИЕ ОТВЕТ"}));
  out.EndLine();
}

}  // namespace mantika
