#include "exercise_lines.h"

#include "calculation.h"
#include "calculation_lines.h"
#include "class_words.h"
#include "explanation.h"
#include "hex_codec.h"
#include "real_fields.h"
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
  for (const BitRange& r : bits) {
    text += (text.empty() ? "" : ", ") + std::to_string(r.high) +
            (r.low != r.high ? "–" + std::to_string(r.low) : "");
  }
  return text;
}

// The classes a classifying task offers.
std::string ClassChoices(RealKind kind, Language language) {
  if (TopExponentOf(kind) == TopExponent::NanOnly) {
    return Say(language, {"zero, denormal, normal or NaN",
                          "ноль, денормализованное, нормализованное или NaN"});
  }
  std::string text;
  const int last = HasHiddenBit(kind) ? static_cast<int>(RealClass::SignallingNaN)
                                      : static_cast<int>(RealClass::PseudoNaN);
  for (int c = 0; c <= last; ++c) {
    text += (c == 0 ? "" : ", ") + ClassWords(static_cast<RealClass>(c), language);
  }
  return text;
}

std::string MistakeWords(const Task& task, const AnswerCheck& check, Language language) {
  const RealKind kind = task.id.set.type;
  const std::string guard = std::to_string(check.guard), sticky = std::to_string(check.sticky);
  const std::string bias = std::to_string(Bias(kind));
  switch (check.mistake) {
    case Mistake::None:
      return "";
    case Mistake::ByteOrder:
      return Say(language, {"the bytes are in memory order, least significant first; write the "
                            "most significant byte first",
                            "байты записаны в порядке памяти, младший первым; пишите старший "
                            "байт первым"});
    case Mistake::Sign:
      return Say(language, {"the sign is wrong: the sign bit is 0 for a positive number, 1 for "
                            "a negative one",
                            "неверный знак: знаковый бит 0 у положительного числа, 1 у "
                            "отрицательного"});
    case Mistake::Truncated:
      return Say(language, {"truncated where it rounds: the guard bit is ",
                            "отброшено там, где нужно округлить: защитный бит "}) +
             guard + Say(language, {" and the sticky bit ", ", бит «липкий» "}) + sticky +
             Say(language, {", more than half an ulp, so the kept bits round up",
                            " — больше половины ulp, поэтому оставленные биты округляются вверх"});
    case Mistake::RoundedUp:
      return Say(language, {"rounded up where it truncates: the guard bit is ",
                            "округлено вверх там, где нужно отбросить: защитный бит "}) +
             guard + Say(language, {" and the sticky bit ", ", бит «липкий» "}) + sticky +
             Say(language, {", less than half an ulp, so the kept bits stay",
                            " — меньше половины ulp, поэтому оставленные биты не меняются"});
    case Mistake::TieAwayFromEven:
      return Say(language, {"a tie (guard bit 1, sticky bit 0) goes to the even neighbour, the "
                            "one whose last bit is 0",
                            "ровно посередине (защитный бит 1, бит «липкий» 0) округляют к "
                            "чётному соседу, чей последний бит 0"});
    case Mistake::OperandsNotRounded:
      return Say(language, {"that is the exact result of the decimal numbers rounded once; but "
                            "each number is rounded when it is stored, and the operation works "
                            "on the stored values",
                            "это точный результат десятичных чисел, округлённый один раз; но "
                            "каждое число округляется при записи, и операция работает с "
                            "записанными значениями"});
    case Mistake::DenormalHiddenBit:
      return Say(language, {"a denormal: below the smallest normal number the exponent field is 0 "
                            "and there is no hidden 1",
                            "денормализованное число: ниже наименьшего нормализованного поле "
                            "порядка равно 0 и скрытой единицы нет"});
    case Mistake::HiddenBitStored:
      if (!HasHiddenBit(kind)) {
        return Say(language, {"the integer bit of a normal number is 1: extended stores it",
                              "целый бит нормализованного числа равен 1: extended его хранит"});
      }
      return Say(language, {"the leading 1 is stored in the fraction; it is hidden and not stored",
                            "ведущая единица записана в дробную часть; она скрытая и не "
                            "хранится"});
    case Mistake::BiasNotAdded:
      return Say(language, {"the exponent is stored without its bias: the field holds the "
                            "exponent + ",
                            "порядок записан без смещения: поле хранит порядок + "}) +
             bias;
    case Mistake::BiasAddedTwice:
      return Say(language, {"the bias is added twice: the field holds the exponent + ",
                            "смещение прибавлено дважды: поле хранит порядок + "}) +
             bias + Say(language, {", once", " один раз"});
    case Mistake::BiasPowerOfTwo:
      return Say(language, {"the bias is 2^(k−1) − 1 = ", "смещение равно 2^(k−1) − 1 = "}) + bias +
             Say(language, {", not ", ", а не "}) + std::to_string(Bias(kind) + 1);
    case Mistake::ExponentOffByOne:
      return Say(language, {"the exponent is off by one: normalise to 1.f × 2^e, one bit before "
                            "the point",
                            "порядок отличается на единицу: нормализуйте к виду 1.f × 2^e, один "
                            "бит до точки"});
    case Mistake::FractionShifted:
      return Say(language, {"the fraction is shifted ", "дробная часть сдвинута на "}) +
             std::to_string(check.shift > 0 ? check.shift : -check.shift) +
             Say(language, {check.shift > 0 ? " bits to the left" : " bits to the right",
                            check.shift > 0 ? " бит влево" : " бит вправо"}) +
             Say(language, {": it begins right after the leading 1",
                            ": она начинается сразу после ведущей единицы"});
    case Mistake::BiasNotSubtracted:
      return Say(language, {"the exponent field is taken for the exponent: subtract the bias ",
                            "поле порядка принято за порядок: вычтите смещение "}) +
             bias;
    case Mistake::HiddenBitForgotten:
      return Say(language, {"the hidden 1 is left out: a normal number's significand is 1.f",
                            "скрытая единица пропущена: мантисса нормализованного числа 1.f"});
    case Mistake::NotShortest:
      return Say(language, {"it reads back, but ", "читается обратно, но "}) +
             std::to_string(check.digitsNeeded) +
             Say(language, {" significant digits read back too, not ",
                            " значащих цифр тоже читаются обратно, а не "}) +
             std::to_string(check.digitsGiven);
    case Mistake::WrongDirection:
      return Say(language, {"that is the neighbour on the other side: the next value lies toward "
                            "+∞, the previous toward −∞",
                            "это сосед с другой стороны: следующее значение в сторону +∞, "
                            "предыдущее в сторону −∞"});
    case Mistake::FieldCarry:
      return Say(language, {"the pattern counts as one whole number: the fraction's carry or "
                            "borrow goes on into the exponent field",
                            "образ считается одним целым числом: перенос или заём из дробной "
                            "части переходит в поле порядка"});
    case Mistake::ClassExponent: {
      const RealFields f = DecodeFields(kind, task.pattern);
      const bool top = f.exponentField == static_cast<std::uint32_t>(AllOnesExponent(kind));
      return Say(language, {"the exponent field decides first: here it is ",
                            "сначала решает поле порядка: здесь оно "}) +
             (f.exponentField == 0
                  ? Say(language, {"0 (a zero or a denormal)", "0 (ноль или денормализованное)"})
              : top && TopExponentOf(kind) == TopExponent::Specials
                  ? Say(language, {"all ones (an infinity or a NaN)",
                                   "из одних единиц (бесконечность или NaN)"})
              : top ? Say(language, {"all ones, which in e4m3 holds numbers but for the all-ones "
                                     "fraction",
                                     "из одних единиц, а в e4m3 это числа, кроме дробной части из "
                                     "одних единиц"})
                    : Say(language, {"neither 0 nor all ones (a number)",
                                     "ни 0, ни из одних единиц (число)"}));
    }
    case Mistake::ClassIntegerBit:
      return Say(language, {"extended's integer bit decides next: here it is ",
                            "затем решает целый бит extended: здесь он "}) +
             (DecodeFields(kind, task.pattern).integerBit ? "1" : "0");
    case Mistake::ClassFraction:
      return Say(language, {"the fraction decides: zero or not, and for a NaN its highest bit (1 "
                            "quiet, 0 signalling)",
                            "решает дробная часть: ноль или нет, а у NaN её старший бит (1 — "
                            "тихий, 0 — сигнальный)"});
    case Mistake::Other:
      break;
  }
  switch (check.field) {
    case AnswerField::Sign:
      return Say(language,
                 {"the first field that differs is the sign", "первое неверное поле — знак"});
    case AnswerField::Exponent:
      return Say(language, {"the first field that differs is the exponent field",
                            "первое неверное поле — поле порядка"});
    case AnswerField::IntegerBit:
      return Say(language, {"the first field that differs is the integer bit",
                            "первое неверное поле — целый бит"});
    case AnswerField::Fraction:
      return Say(language, {"the first field that differs is the fraction",
                            "первое неверное поле — дробная часть"});
    case AnswerField::Point:
      return Say(language, {"the point is in the wrong place (the power of ten differs)",
                            "точка не на месте (степень десяти другая)"});
    case AnswerField::Digits:
      return Say(language, {"the first wrong digit is significant digit ",
                            "первая неверная цифра — значащая цифра номер "}) +
             std::to_string(check.digit);
    case AnswerField::Class:
      break;
  }
  return "";
}

std::string UnreadableWords(const Task& task, const AnswerCheck& check, Language language) {
  const RealKind kind = task.id.set.type;
  if (check.problem.code == "not_bytes") {
    return Say(language, {"not the bytes of ", "это не байты "}) + TypeName(kind) + ": " +
           std::to_string(2 * ByteSize(kind)) +
           Say(language, {" hex digits or ", " шестнадцатеричных цифр или "}) +
           std::to_string(BitCount(kind)) +
           Say(language, {" bits, most significant first", " бит, старшие первыми"}) +
           (task.kind == TaskKind::Operation
                ? Say(language, {", or a decimal number", ", или десятичное число"})
                : "");
  }
  if (check.problem.code == "not_a_class") {
    return Say(language, {"not a class: ", "это не класс: "}) + ClassChoices(kind, language);
  }
  if (check.problem.code == "not_utf8") {
    return Say(language, {"the answer is not valid UTF-8", "ответ — не корректный UTF-8"});
  }
  return Say(language, {"not a decimal number", "это не десятичное число"});
}

}  // namespace

std::string GivenText(const Task& task, char32_t mark) {
  switch (task.kind) {
    case TaskKind::ToBytes:
      return WithMark(task.decimal, mark);
    case TaskKind::Operation:
      return WithMark(task.expression, mark);
    default:
      return Hex(task, task.pattern);
  }
}

std::string TaskQuestion(const Task& task, Language l, char32_t mark) {
  const RealKind kind = task.id.set.type;
  const std::string type = TypeName(kind);
  const std::string given = GivenText(task, mark);
  switch (task.asks) {
    case Asks::Bytes:
      if (task.kind == TaskKind::Operation) {
        return Say(l, {"Compute ", "Вычислите "}) + given + Say(l, {" in ", " в "}) + type +
               Say(l, {", each number stored and the result rounded as IEEE 754 rounds: the "
                       "bytes of the result, most significant first.",
                       ", каждое число записано и результат округлён по IEEE 754: байты "
                       "результата, старший первым."});
      }
      return Say(l, {"Write ", "Запишите "}) + given + Say(l, {" as ", " как "}) + type +
             Say(l, {": its ", ": его "}) + std::to_string(ByteSize(kind)) +
             (l == Language::Russian ? " " + RussianCount(ByteSize(kind), "байт", "байта", "байт")
              : ByteSize(kind) == 1 ? " byte"
                                    : " bytes") +
             Say(l, {ByteSize(kind) == 1 ? " in hex." : " in hex, most significant first.",
                     ByteSize(kind) == 1 ? " в шестнадцатеричном виде."
                                         : " в шестнадцатеричном виде, старший первым."});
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
  }
  return "";
}

ExplainedSteps TaskSteps(const Task& task, Language language, char32_t mark) {
  const RealKind kind = task.id.set.type;
  if (task.kind == TaskKind::ToBytes) {
    const std::string typed = WithMark(task.decimal, mark);
    return ExplanationSteps(typed, *ExplainTyped(kind, typed, mark), language, mark);
  }
  if (task.kind == TaskKind::Operation) {
    return CalculationSteps(std::get<Calculation>(EvaluateExpression(
                                WithMark(task.expression, mark), kind, false, mark)),
                            language, mark, 40);
  }
  const Inspection in = InspectImage(kind, task.pattern, mark);
  ExplainedSteps steps = BytesExplanationSteps(Hex(task, task.pattern), in, language, mark);
  StepWriter w(steps, language, mark);
  switch (task.asks) {
    case Asks::Shortest:
      w.Step(StepTopic::Exact, w({"The shortest text that reads back as these bytes: ",
                                  "Самый короткий текст, читающийся обратно как эти байты: "}) +
                                   ToUtf8(*in.shortest));
      break;
    case Asks::Next:
    case Asks::Previous: {
      const bool next = task.asks == Asks::Next;
      const Neighbour& n = next ? *in.next : *in.previous;
      const bool fromZero = in.valueClass == RealClass::Zero;
      // Up from a positive number and down from a negative one the magnitude grows.
      const bool grows = !fromZero && next != in.fields.sign;
      w.Step(
          StepTopic::Bits,
          w({next ? "The next value up, toward +∞: " : "The value below, toward −∞: ",
             next ? "Следующее значение в сторону +∞: " : "Предыдущее значение в сторону −∞: "}) +
              Hex(task, n.image) + " = " + WithMark(n.exact, mark));
      w.Detail(fromZero ? w({"from a zero either way the first value is the smallest denormal",
                             "от нуля в обе стороны первое значение — наименьшее "
                             "денормализованное"})
               : grows  ? w({"the magnitude grows: the pattern without its sign, read as a whole "
                              "number, plus 1",
                             "модуль растёт: образ без знака как целое число плюс 1"})
                        : w({"the magnitude shrinks: the pattern without its sign, read as a "
                              "whole number, minus 1",
                             "модуль уменьшается: образ без знака как целое число минус 1"}));
      break;
    }
    case Asks::Ulp: {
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

std::vector<BitRange> TaskStepBits(const Task& task, StepTopic topic) {
  const RealKind kind = task.id.set.type;
  if (task.kind == TaskKind::Operation) return {};
  if (task.kind == TaskKind::ToBytes)
    return StepBits(topic, *ExplainTyped(kind, task.decimal, U'.'));
  return StepBits(topic, kind);
}

std::string StepName(StepTopic topic, Language l) {
  switch (topic) {
    case StepTopic::Sign:
      return Say(l, {"the sign", "знак"});
    case StepTopic::Beyond:
    case StepTopic::Integer:
      return Say(l, {"the integer part", "целая часть"});
    case StepTopic::Fraction:
      return Say(l, {"the fraction part", "дробная часть"});
    case StepTopic::Zero:
    case StepTopic::Normalised:
      return Say(l, {"normalising", "нормализация"});
    case StepTopic::Exponent:
      return Say(l, {"the exponent field", "поле порядка"});
    case StepTopic::Rounding:
      return Say(l, {"the rounding", "округление"});
    case StepTopic::Fields:
      return Say(l, {"the fields", "поля"});
    case StepTopic::Bytes:
    case StepTopic::Window:
      return Say(l, {"the bytes", "байты"});
    case StepTopic::Bits:
      return Say(l, {"the bits", "биты"});
    case StepTopic::FieldValues:
      return Say(l, {"the fields' values", "значения полей"});
    case StepTopic::Class:
      return Say(l, {"the class", "класс"});
    case StepTopic::Exact:
      return Say(l, {"the exact value", "точное значение"});
    case StepTopic::Operand:
      return Say(l, {"the numbers as stored", "числа, как они записаны"});
    case StepTopic::Operation:
      return Say(l, {"the operation's rounding", "округление операции"});
    case StepTopic::Result:
      return Say(l, {"the result", "результат"});
  }
  return "";
}

std::vector<std::string> CheckLines(const Task& task, const AnswerCheck& check, Language l) {
  switch (check.verdict) {
    case AnswerCheck::Right:
      return {Say(l, {"right", "верно"})};
    case AnswerCheck::Unreadable:
      return {Say(l, {"cannot check: ", "нельзя проверить: "}) + UnreadableWords(task, check, l)};
    case AnswerCheck::Wrong:
      break;
  }
  std::vector<std::string> lines = {Say(l, {"wrong: ", "неверно: "}) +
                                    MistakeWords(task, check, l)};
  if (!check.bits.empty()) {
    lines.push_back(
        (check.mistake >= Mistake::ClassExponent && check.mistake <= Mistake::ClassFraction
             ? Say(l, {"bits to look at: ", "посмотрите на биты: "})
             : Say(l, {"bits that differ: ", "отличаются биты: "})) +
        BitList(check.bits));
  }
  lines.push_back(Say(l, {"first wrong step: ", "первый неверный шаг: "}) +
                  StepName(check.step, l));
  return lines;
}

void WriteWorksheetLines(LineSink& out, const TaskSet& set, int count, bool answers, Language l,
                         char32_t mark) {
  out.Append(Say(l, {"Worksheet ", "Задания "}) + TaskSetText(set) + ": " + TypeName(set.type) +
             ", " + (set.kind ? std::string(TaskKindName(*set.kind)) + ", " : "") +
             Say(l, {"level ", "уровень "}) + std::to_string(set.level) + ", " +
             std::to_string(count) +
             (l == Language::Russian ? " " + RussianCount(count, "задание", "задания", "заданий")
              : count == 1 ? " task"
                           : " tasks"));
  out.EndLine();
  const std::size_t width = TaskIdText({set, count}).size();
  for (const Task& task : MakeTasks(set, count)) {
    std::string id = TaskIdText(task.id);
    id.resize(width, ' ');
    out.Append(id + "  " + TaskQuestion(task, l, mark));
    out.EndLine();
    if (!answers) continue;
    out.Append(Say(l, {"    answer: ", "    ответ: "}) + (task.asks == Asks::Class
                                                              ? ClassWords(task.valueClass, l)
                                                              : AnswerText(task, mark)));
    out.EndLine();
    StringSink steps;
    WriteNumberedSteps(steps, TaskSteps(task, l, mark));
    std::string_view text = steps.text();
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
