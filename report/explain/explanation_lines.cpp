/*
 * Turns an already worked out Explanation or Inspection into a title, steps and details in English
 * or Russian, and prints such steps as numbered lines. The conversion itself is not done here: the
 * optional values, flags and classes passed in choose which steps appear and how they are worded.
 * ExplanationSteps and BytesExplanationSteps each build a Writer over a local ExplainedSteps, pass
 * through the steps in reading order and return the filled object. Each pair of texts given to the
 * writer holds the English wording first and the Russian second. WriteNumberedSteps needs only the
 * finished steps, so it knows neither the language nor the mark.
 */
#include "explanation_lines.h"

#include <string>

#include "class_words.h"
#include "field_texts.h"
#include "hex_codec.h"
#include "landmark_values.h"
#include "real_class.h"
#include "step_writer.h"
#include "text.h"
#include "value_report_lines.h"

namespace mantika {

namespace {

// The steps' writer, with numbers written the way explain writes them.
class Writer : public StepWriter {
 public:
  using StepWriter::StepWriter;
  // A plain decimal or binary number with the mark in place of "."; past 60 characters its
  // middle is left out, or where its first 30 hold no significant digit (a tiny value), it is
  // cut to its leading digits with the power of ten.
  std::string Marked(std::string number) const {
    if (number.size() > 60) {
      // The index counts the "0." too: with 28 zeros after the point the first significant digit
      // sits at index 30, so the 30 characters kept at the front would all be zeros and say
      // nothing about the size.
      const std::size_t first = number.find_first_of("123456789");
      number = first != std::string::npos && first >= 30
                   ? CutDigits(number, 20)
                   : number.substr(0, 30) + "…" + number.substr(number.size() - 24);
    }
    // The mark goes in after the shortening, so the length limit and the cut see the plain "."
    // whatever the mark is. A whole number has no point and passes unchanged.
    const std::size_t point = number.find('.');
    if (point != std::string::npos) number.replace(point, 1, mark());
    return number;
  }
};

std::string Operation(const Writer& w, const ReadingRow& row) {
  switch (row.operation) {
    case ReadingStep::Sum:
      return w({"sum of the digits ", "сумма цифр "}) + row.summed;
    case ReadingStep::Multiply:
      return "× 10^" + std::to_string(row.power);
    case ReadingStep::Divide:
      return "÷ 10^" + std::to_string(row.power);
    case ReadingStep::BelowRange:
      return w({"below the range: 0", "ниже диапазона: 0"});
    case ReadingStep::Negate:
      break;
  }
  // Negate leaves the switch to arrive here; the other operations have returned already.
  return w({"the sign", "знак"});
}

// The fraction's bits with its period in brackets, when the steps show one whole period.
std::string PeriodicBits(const Explanation& x, const Writer& w) {
  std::string bits;
  for (const DoublingStep& s : x.fractionSteps) bits += s.bit ? '1' : '0';
  const FractionPeriod& p = *x.fractionPeriod;
  // The length is decimal text because a period can be too long for an integer type. Testing its
  // digit count first keeps std::stoul within range; a period of 1000 places or more is not
  // written out, and the empty result tells the caller to leave the bits off.
  if (p.length.size() > 3) return "";
  const auto start = static_cast<std::size_t>(p.start);
  const std::size_t length = std::stoul(p.length);
  // The steps may stop before one whole period is through. For 0.1 the bits run 0 0011 0011 …, so
  // start 1 and length 4 need at least 5 steps and give "0.0(0011)…".
  if (start + length > bits.size()) return "";
  return w.Marked("0." + bits.substr(0, start) + "(" + bits.substr(start, length) + ")…");
}

// Declared ahead because ExplanationSteps calls them before their definitions, which stand in the
// later unnamed namespace; within one source file that is the same namespace.
void WriteConversionSteps(Writer& w, const Explanation& x, const std::string& type);
void WriteFieldSteps(Writer& w, const Explanation& x, const std::string& type);

// What a value too large for the type becomes: its infinity, its NaN where it has none, or
// its largest finite value where the mode rounds toward that.
std::string OverflowWords(Writer& w, const Explanation& x) {
  // The stored fields already hold the outcome of the overflow, so their class tells it without
  // asking for the rounding mode. This holds only for a number that did overflow: an ordinary
  // result is Normal as well.
  switch (ClassOf(x.kind, x.fields)) {
    case RealClass::Infinity:
      return w({"infinity", "бесконечность"});
    case RealClass::Normal:
      return w({"its largest finite value, as the mode rounds toward it",
                "его наибольшее конечное значение: режим округляет к нему"});
    default:
      return w({"NaN, as it has no infinity", "NaN, бесконечности в нём нет"});
  }
}

}  // namespace

// Title and sign come first, then either one step for a number far out of range or the whole
// conversion, and last the fields, which are written in every case. A number marked as beyond the
// range gets no integer, fraction, exponent or rounding step.
ExplainedSteps ExplanationSteps(std::string_view input, const Explanation& x, Language language,
                                char32_t mark) {
  ExplainedSteps steps;
  Writer w(steps, language, mark);
  const std::string type = TypeName(x.kind);
  w.Title(std::string(input) + w({" as ", " как "}) + type +
          (x.mode ? w({", correctly rounded ", ", с правильным округлением "}) +
                        RoundingModeWords(*x.mode, w.language()) + " (" +
                        RoundingModeStandardName(*x.mode) + ")"
                  : ""));
  // This is the sign of the number as typed. The bit stored can differ: a negative zero in a type
  // without -0 is stored with sign 0, as the zero step explains.
  w.Step(StepTopic::Sign,
         w({"Sign: ", "Знак: "}) + (x.sign ? "1" : "0") +
             (x.sign ? w({" (the number is negative)", " (число отрицательное)"})
                     : w({" (the number is not negative)", " (число неотрицательное)"})));

  if (x.beyond == BeyondRange::Above) {
    w.Step(StepTopic::Beyond,
           w({"The number is 10^", "Число не меньше 10^"}) + std::to_string(FarAbovePower) +
               w({" or more, far past the largest ", ", далеко за наибольшим "}) + type + ": " +
               OverflowWords(w, x));
  } else if (x.beyond == BeyondRange::Below) {
    // The stored fraction shows what the mode did: zero means the number vanished, anything else
    // that it was lifted to the smallest denormal.
    w.Step(StepTopic::Beyond,
           w({"The number is below 10^-", "Число меньше 10^-"}) + std::to_string(FarBelowPower) +
               w({", far below half the smallest denormal of ",
                  ", далеко ниже половины наименьшего денормализованного "}) +
               type +
               (x.fields.fraction != 0
                    ? w({": the mode rounds it away from zero, to the smallest denormal",
                         ": режим округляет его от нуля, до наименьшего денормализованного"})
                    : w({": it rounds to zero", ": округляется до нуля"})));
  } else {
    WriteConversionSteps(w, x, type);
  }
  WriteFieldSteps(w, x, type);
  return steps;
}

namespace {

// The exponent field: the exponent plus the bias, in bits; beyond the largest field, what the
// type does then; below the normals, the shift of a denormal.
void WriteExponentStep(Writer& w, const Explanation& x, const std::string& type) {
  const std::string bias = std::to_string(Bias(x.kind));
  // The largest field a number may have: the largest value's.
  const std::int64_t largestField = LargestFields(x.kind, false).exponentField;
  // With a bias of 127, for example, the exponent -4 gives -4 + 127 = 123. The caller must have
  // checked that the exponent is set. This is the exponent before rounding; a carry is told later,
  // in the rounding step.
  const std::string sum = w({"Exponent field: ", "Поле порядка: "}) + std::to_string(*x.exponent) +
                          " + " + bias + " = " + std::to_string(x.biasedExponent);
  // The outcome has three forms: a Normal class means the mode stopped at the largest finite
  // value; otherwise the type's top exponent decides between infinity and NaN.
  if (x.denormalShift == 0 && x.biasedExponent > largestField) {
    w.Step(
        StepTopic::Exponent,
        sum + w({", beyond the largest field ", ", больше наибольшего поля "}) +
            std::to_string(largestField) + " (" +
            BinaryText(static_cast<std::uint64_t>(largestField), ExponentBits(x.kind)) +
            "): " + w({"too large for ", "слишком велико для "}) + type +
            (ClassOf(x.kind, x.fields) == RealClass::Normal
                 ? w({", which stores its largest finite value, as the mode rounds toward it",
                      ", записывается его наибольшее конечное значение: режим округляет к "
                      "нему"})
             : TopExponentOf(x.kind) == TopExponent::Specials
                 ? w({", which stores infinity", ", записывается бесконечность"})
                 : w({", which has no infinity: its NaN", ", бесконечности в нём нет: его NaN"})));
  } else if (x.denormalShift == 0) {
    w.Step(StepTopic::Exponent,
           sum + " = " +
               BinaryText(static_cast<std::uint64_t>(x.biasedExponent), ExponentBits(x.kind)));
  } else {
    // 1 minus the bias is the lowest exponent of a normal value, and field 0 keeps that same
    // scale. With a bias of 127 it is -126, so an exponent of -130 lies 4 below it and the
    // significand moves 4 places.
    w.Step(StepTopic::Exponent,
           w({"The exponent ", "Порядок "}) + std::to_string(*x.exponent) +
               w({" is below ", " меньше "}) + std::to_string(1 - Bias(x.kind)) +
               w({": a denormal; the significand moves ",
                  ": денормализованное число; мантисса сдвигается на "}) +
               std::to_string(x.denormalShift) +
               w({" places right, the exponent field is 0", " разрядов вправо, поле порядка 0"}));
  }
}

// The integer part by halving.
void WriteIntegerSteps(Writer& w, const Explanation& x) {
  std::string halving = w({"Integer part in binary: ", "Целая часть в двоичной записи: "});
  // No halvings means the integer part is 0, which still needs a digit to show.
  if (x.integerSteps.empty()) {
    w.Step(StepTopic::Integer, halving + "0");
  } else {
    // Halving gives the lowest bit first, so the bits read from the last remainder to the first:
    // 10 gives 5 remainder 0, 2 remainder 1, 1 remainder 0, 0 remainder 1, hence 1010.
    w.Step(StepTopic::Integer,
           halving +
               (x.integerBits.size() > 80 ? x.integerBits.substr(0, 80) + "…" : x.integerBits) +
               w({" (the remainders of halving, read upward)",
                  " (остатки от деления на 2, снизу вверх)"}));
    for (std::size_t i = 0; i < x.integerSteps.size() && i < ShownHalvings; ++i) {
      w.Detail(w({"÷ 2 = ", ": 2 = "}) + w.Marked(x.integerSteps[i].quotient) +
               w({", remainder ", ", остаток "}) + std::to_string(x.integerSteps[i].remainder));
    }
    // The steps may themselves be a cut list, so the total comes from the bits, one for each
    // halving.
    if (x.integerSteps.size() > ShownHalvings || x.integerStepsCut) {
      w.Detail(w({"… (", "… ("}) + std::to_string(x.integerBits.size()) +
               w({" halvings in all)", " делений всего)"}));
    }
  }
}

// The fraction by doubling.
void WriteFractionSteps(Writer& w, const Explanation& x) {
  if (x.fractionSteps.empty()) {
    w.Step(StepTopic::Fraction, w({"Fraction part: none", "Дробная часть: нет"}));
  } else {
    w.Step(StepTopic::Fraction,
           w({"Fraction part by doubling (each whole part is the next bit):",
              "Дробная часть удвоением (целая часть каждого результата — очередной бит):"}));
    // A long run of 0 bits before the first 1 is told, not shown.
    const std::size_t from = FirstShownDoubling(x.fractionBits);
    if (from > 0) {
      w.Detail("… " + std::to_string(from) +
               w({" doublings give the bit 0 …", " удвоений дают бит 0 …"}));
    }
    // The start is found from all the bits, while the list of steps may be cut shorter; the size
    // test ends the loop at once if the start lies past the steps at hand.
    for (std::size_t i = from; i < x.fractionSteps.size() && i < from + ShownDoublings; ++i) {
      const DoublingStep& s = x.fractionSteps[i];
      w.Detail(w.Marked(s.fraction) + " × 2 = " + w.Marked(s.doubled) + "   " +
               w({"bit ", "бит "}) + std::to_string(s.bit));
    }
    // Two counts are told: the bits for all the doublings, the steps for those that were kept.
    if (x.fractionSteps.size() > from + ShownDoublings || x.fractionStepsCut) {
      w.Detail("… (" + std::to_string(x.fractionBits.size()) +
               w({" doublings to the guard bit; --json shows the first ",
                  " удвоений до защитного бита; --json показывает первые "}) +
               std::to_string(x.fractionSteps.size()) + ")");
    }
    // The start counts the places before the period, so the place named is one more: for 0.1,
    // start 1 is place 2. A length of more than 12 digits is written as a power: 4 × 5^16 =
    // 610351562500 still fits, 4 × 5^17 has 13 digits and does not.
    if (x.fractionPeriod) {
      const std::string bits = PeriodicBits(x, w);
      w.Detail(w({"the bits repeat from place ", "биты повторяются с "}) +
               std::to_string(x.fractionPeriod->start + 1) +
               w({" after the point with period ", "-го знака после запятой с периодом "}) +
               (x.fractionPeriod->length.size() <= 12
                    ? x.fractionPeriod->length
                    : "4 × 5^" + std::to_string(x.fractionPeriod->powerOfFive)) +
               (bits.empty() ? "" : ": " + bits));
    } else if (x.fractionSteps.back().doubled.find('.') == std::string::npos) {
      // A last result without a point is whole, so nothing is left to double: 0.625 gives 1.25,
      // 0.5 and 1, the bits 101, and the line shows 0.101. When the steps end with neither a
      // period nor a whole result, no closing line is written.
      w.Detail(w({"the fraction ends: ", "дробь кончается: "}) + w.Marked("0." + x.fractionBits));
    }
  }
}

void WriteConversionSteps(Writer& w, const Explanation& x, const std::string& type) {
  WriteIntegerSteps(w, x);
  WriteFractionSteps(w, x);
  // A missing exponent stands for zero, which has no leading 1 to normalise. The steps below read
  // the exponent without a further check, so they must stay in the other branch.
  if (!x.exponent) {
    w.Step(StepTopic::Zero,
           w({"The number is zero: exponent field and fraction are all 0 bits",
              "Число равно нулю: поле порядка и дробная часть — одни нули"}) +
               (x.sign && !HasNegativeZero(x.kind)
                    ? "; " + type +
                          w({" has no -0 (its pattern is the NaN): the sign bit is 0",
                             " не знает -0 (его образ — NaN): знаковый бит 0"})
                    : ""));
  } else {
    w.Step(StepTopic::Normalised,
           w({"Normalised to the guard bit: ", "Нормализация до защитного бита: "}) +
               w.Marked(x.significand) + " × 2^" + std::to_string(*x.exponent));
    WriteExponentStep(w, x, type);
    // The guard bit is the first one dropped and the sticky bit tells whether a 1 follows it:
    // guard 1 with sticky 0 is exactly half a unit, with sticky 1 more than half. The sign goes
    // along with the mode because rounding toward an infinity depends on it.
    std::string rounding = w({"Kept ", "Сохраняется "}) + x.kept +
                           w({", guard bit ", ", защитный бит "}) + std::to_string(x.guard) +
                           w({", sticky bit ", ", бит «липкий» "}) + std::to_string(x.sticky) +
                           ": " +
                           (x.mode ? RoundingWordsInMode(x.rounding, *x.mode, x.sign, w.language())
                                   : RoundingWords(x.rounding, w.language()));
    // For example 1.111 plus one last unit is 10.000, which becomes 1.000 with the exponent one
    // higher.
    if (x.carry) {
      rounding += w({"; the carry makes a new leading bit, the exponent grows by one",
                     "; перенос даёт новый старший бит, порядок растёт на единицу"});
    }
    // Told after the carry, since the raised exponent can be what leaves the range.
    if (x.overflow) {
      rounding +=
          w({"; too large for ", "; слишком велико для "}) + type + ": " + OverflowWords(w, x);
    }
    w.Step(StepTopic::Rounding, rounding);
  }
}

void WriteFieldSteps(Writer& w, const Explanation& x, const std::string& type) {
  std::string fields = w({"Fields: sign ", "Поля: знак "}) + (x.fields.sign ? "1" : "0") +
                       w({", exponent ", ", порядок "}) +
                       BinaryText(x.fields.exponentField, ExponentBits(x.kind));
  // Only a type that stores its leading bit has one to show; elsewhere it follows from the
  // exponent field.
  if (!HasHiddenBit(x.kind)) {
    fields += w({", integer bit ", ", целый бит "}) + (x.fields.integerBit ? "1" : "0");
  }
  if (FractionBits(x.kind) > 0) {
    fields += w({", fraction ", ", дробная часть "}) +
              BinaryText(x.fields.fraction, FractionBits(x.kind));
  }
  w.Step(StepTopic::Fields, fields);
  w.Step(StepTopic::Bytes, w({"Bytes: ", "Байты: "}) + ImageToHexAscii(x.kind, x.image) +
                               w({" (in memory: ", " (в памяти: "}) +
                               MemoryOrderText(x.kind, x.image) + ")");

  if (!x.windowSteps) return;  // no window reads the type
  // Rounding after each operation can add up to a result other than the single correct rounding,
  // so the reading is followed to its own bytes and compared with those above.
  w.Step(StepTopic::Window, w({"The windows' reading, each step rounded to extended:",
                               "Чтение в окнах, каждый шаг округляется до extended:"}));
  for (const ReadingRow& row : *x.windowSteps) {
    w.Detail(Operation(w, row) + " → " + ImageToHexAscii(Extended, row.result));
  }
  // The distance is read only once there is a stored image, so an Explanation that sets
  // windowImage must set stepsAway as well.
  if (!x.windowImage) {
    w.Detail(w({"then too large for ", "затем слишком велико для "}) + type +
             w({": the windows report an overflow", ": окна сообщают о переполнении"}));
  } else if (*x.stepsAway == 0) {
    w.Detail(w({"stored ", "сохранено "}) + ImageToHexAscii(x.kind, *x.windowImage) +
             w({": the same bytes", ": те же байты"}));
  } else {
    w.Detail(w({"stored ", "сохранено "}) + ImageToHexAscii(x.kind, *x.windowImage) + ": " +
             std::to_string(*x.stepsAway) +
             w({" steps from the correctly rounded bytes (each rounding of the reading moved it)",
                " шага от правильно округлённых байтов (их сдвинули округления при чтении)"}));
  }
}

}  // namespace

// The title is followed by the raw bits, the field values, the class with its formula, and the
// exact value. The Inspection should come from InspectImage: InspectFields alone leaves the exact
// value unset, and the last step would then call the pattern rejected.
ExplainedSteps BytesExplanationSteps(std::string_view input, const Inspection& in,
                                     Language language, char32_t mark) {
  ExplainedSteps steps;
  Writer w(steps, language, mark);
  w.Title(std::string(input) + w({" as ", " как "}) + TypeName(in.kind));
  w.Step(StepTopic::Bits, w({"Bits: ", "Биты: "}) + BitGroupsText(in.kind, in.fields));
  std::string fields = HasSignBit(in.kind) ? w({"Sign ", "Знак "}) + (in.fields.sign ? "1" : "0") +
                                                 w({", exponent field ", ", поле порядка "})
                                           : w({"Exponent field ", "Поле порядка "});
  // The raw field in decimal, with no bias taken off.
  fields += std::to_string(in.fields.exponentField);
  if (!HasHiddenBit(in.kind)) {
    fields += w({", integer bit ", ", целый бит "}) + (in.fields.integerBit ? "1" : "0");
  }
  if (FractionBits(in.kind) > 0) {
    fields += w({", fraction ", ", дробная часть "}) +
              BinaryText(in.fields.fraction, FractionBits(in.kind));
  }
  w.Step(StepTopic::FieldValues, fields);
  w.Step(StepTopic::Class, w({"Class ", "Класс "}) + ClassWords(in.valueClass, language) + ": " +
                               w.Marked(ValueFormula(in.kind, in.fields)));
  // InspectImage gives infinities and NaNs a text here too; it leaves the value unset just for the
  // patterns the x87 rejects.
  w.Step(
      StepTopic::Exact,
      w({"Exact value: ", "Точное значение: "}) +
          (in.exact ? w.Marked(ExactWords(*in.exact, language))
                    : w({"none: the x87 rejects this pattern", "нет: x87 отвергает этот образ"})));
  return steps;
}

}  // namespace mantika

namespace mantika {

void WriteNumberedSteps(TextSink& out, const ExplainedSteps& steps) {
  out.Append(steps.title);
  out.Append("\n");
  int number = 0;
  for (const ExplainedStep& step : steps.steps) {
    ++number;
    // The blank before a single digit lines up the points of steps 1 to 99; the six blanks before
    // a detail set it two columns deeper than the step's text.
    out.Append(number < 10 ? " " : "");
    out.Append(std::to_string(number) + ". " + step.text + "\n");
    for (const std::string& line : step.details) out.Append("      " + line + "\n");
  }
}

}  // namespace mantika
