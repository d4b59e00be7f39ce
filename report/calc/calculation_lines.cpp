/*
 * Tells a finished Calculation as explained steps in English or Russian. CalculationSteps writes
 * the title, passes each step to WriteStep in order, and closes with the result and its comparison
 * with the exact value. WriteStep words the step's heading and leaves whatever has an
 * OperationResult to ResultDetails, which explains the outcome, the rounding, the error and the
 * flags. All of them write through one Writer, which picks the language of each pair of words,
 * puts in the decimal mark and shortens long numbers. Nothing is computed anew, so the text relies
 * on the optional fields of a step being filled in as its kind and outcome require.
 */
#include "calculation_lines.h"

#include <string>

#include "hex_codec.h"
#include "rounding_words.h"
#include "step_writer.h"
#include "text.h"
#include "value_report_lines.h"

namespace mantika {

namespace {

// The steps' writer, with exact values cut to the digits asked for.
class Writer : public StepWriter {
 public:
  Writer(ExplainedSteps& into, Language language, char32_t mark, int digits)
      : StepWriter(into, language, mark), digits_(digits) {}

  // A plain decimal ("-" and "." allowed) with the mark, cut to the digits asked for: plainly
  // where it has few zeros before its first digit, else as d.ddd…e±k.
  std::string Number(const std::string& plain, bool ends = true) const {
    std::string shown = plain;
    const bool negative = !shown.empty() && shown[0] == '-';
    const std::string body = negative ? shown.substr(1) : shown;
    // Without a point the number is whole and its point is taken to be at the end, so `point` is
    // also the count of characters before the fraction.
    const std::size_t point = std::min(body.find('.'), body.size());
    const std::size_t first = body.find_first_not_of("0.");
    // Plain notation is kept when the integer part fits in the digits asked for and at most nine
    // zeros stand between the point and the first nonzero digit. A zero has no such digit and is
    // never cut. With 6 digits, "12345678" has its point at 8 and goes to CutDigits instead.
    const bool plainCut = digits_ > 0 && first != std::string::npos &&
                          point <= static_cast<std::size_t>(digits_) &&
                          (first < point || first - point <= 10);
    if (plainCut) {
      // Keep `digits` significant digits.
      std::size_t kept = 0, i = first;
      // Counting starts at the first nonzero digit, so leading zeros cost nothing, and the point
      // is passed over uncounted. With 6 digits, "0.000123456789" has `first` at 5, the loop stops
      // at 11, and "0.000123456…" is shown. The digits are cut off, not rounded.
      for (; i < body.size() && kept < static_cast<std::size_t>(digits_); ++i) {
        if (body[i] != '.') ++kept;
      }
      if (i < body.size()) {
        shown = (negative ? "-" : "") + body.substr(0, std::max(i, point)) + "…";
        ends = true;  // the mark of the cut is written
      }
    } else if (digits_ > 0 && first != std::string::npos) {
      // A text that CutDigits changed is taken as already showing its cut, so no second "…" is
      // added below.
      const std::string cut = CutDigits(shown, digits_);
      if (cut != shown) ends = true;
      shown = cut;
    }
    if (!ends) shown += "…";
    // The mark goes in last because the steps above look for '.' and count positions from it.
    const std::size_t dot = shown.find('.');
    if (dot != std::string::npos) shown.replace(dot, 1, mark());
    return shown;
  }
  // A short number as computed ("0.4", "1.0011", "-1.4803e-16") with the mark.
  std::string Marked(std::string text) const {
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, mark());
    return text;
  }
  // An expansion: every digit, the period in parentheses, or cut with "…".
  std::string Expansion(const DecimalExpansion& x) const {
    // A period short enough to read is shown whole, whatever number of digits was asked for; a
    // longer text goes through Number and is cut there. The digits must contain a point, which a
    // repeating fraction has.
    if (x.periodLength > 0 && x.digits.size() <= 90) {
      std::string shown = x.digits;
      const std::size_t point = shown.find('.');
      // periodStart counts from just after the point: "0.16" with start 1 gets its parenthesis at
      // position 3 and becomes "0.1(6)". The digits end with the first period, so the closing one
      // is simply appended. The mark is replaced afterwards, so that one longer than a byte cannot
      // shift the insertion.
      shown.insert(point + 1 + static_cast<std::size_t>(x.periodStart), "(");
      shown += ")";
      shown.replace(point, 1, mark());
      return shown;
    }
    return Number(x.digits, x.ends);
  }
  // The value alone: a number, ±∞, NaN, or what the x87 rejects.
  std::string Plain(const ShownValue& v) const {
    // The words for infinities, NaN and rejected patterns must be caught before Number, which
    // takes its text for digits.
    if (v.exact == "inf") return "+∞";
    if (v.exact == "-inf") return "−∞";
    if (v.exact == "nan") return "NaN";
    if (v.exact == "none")
      return (*this)({"a pattern the x87 rejects", "образец, который x87 отвергает"});
    return Number(v.exact);
  }
  // The bytes and the value.
  std::string Value(const ShownValue& v) const {
    return ImageToHexAscii(v.kind, v.image) + " = " + Plain(v);
  }

 private:
  // How many significant digits Number keeps; 0 or less leaves numbers at full length.
  int digits_;
};

// Joins the raised flags with commas, and says "none" when there are none, so that the line is
// never left blank after its label.
std::string Flags(const Writer& w, const ArithmeticFlags& f) {
  std::string text;
  const auto add = [&](bool on, Words words) {
    if (on) text += (text.empty() ? "" : ", ") + w(words);
  };
  add(f.invalid, {"invalid", "недопустимая операция"});
  add(f.divideByZero, {"divide by zero", "деление на ноль"});
  add(f.overflow, {"overflow", "переполнение"});
  add(f.underflow, {"underflow", "антипереполнение"});
  add(f.inexact, {"inexact", "неточность"});
  return text.empty() ? w({"none", "нет"}) : text;
}

// Takes the index from 0 as stored in operands and names it from 1, the same numbering as the JSON
// output uses.
std::string StepName(const Writer& w, std::size_t index) {
  return w({"step ", "шаг "}) + std::to_string(index + 1);
}

// "step 1 + step 2", "√ step 1", "step 1 × step 2 + step 3, rounded once".
std::string OperandsText(const Writer& w, const CalculationStep& s) {
  // Reads s.operands unchecked, so the step must hold as many operands as its operation uses:
  // three for a fused multiply-add, one for a root.
  const auto n = [&](std::size_t k) { return StepName(w, s.operands[k]); };
  switch (s.operation) {
    case Operation::Add:
      return n(0) + " + " + n(1);
    case Operation::Subtract:
      return n(0) + " − " + n(1);
    case Operation::Multiply:
      return n(0) + " × " + n(1);
    case Operation::Divide:
      return n(0) + " ÷ " + n(1);
    case Operation::SquareRoot:
      return "√ " + n(0);
    case Operation::FusedMultiplyAdd:
      return n(0) + " × " + n(1) + " + " + n(2) + w({", rounded once", ", с одним округлением"});
    case Operation::Convert:
      break;
  }
  return n(0);
}

// Gives only the first half of a sentence; ResultDetails adds that the result is the default NaN.
// A signalling NaN has no text here because it is worded under the NaNOperand outcome.
std::string InvalidText(const Writer& w, InvalidCause cause) {
  switch (cause) {
    case InvalidCause::InfinityMinusInfinity:
      return w({"∞ − ∞ is invalid", "∞ − ∞ — недопустимая операция"});
    case InvalidCause::ZeroTimesInfinity:
      return w({"0 × ∞ is invalid", "0 × ∞ — недопустимая операция"});
    case InvalidCause::ZeroOverZero:
      return w({"0 ÷ 0 is invalid", "0 ÷ 0 — недопустимая операция"});
    case InvalidCause::InfinityOverInfinity:
      return w({"∞ ÷ ∞ is invalid", "∞ ÷ ∞ — недопустимая операция"});
    case InvalidCause::RootOfNegative:
      return w({"the square root of a negative number is invalid",
                "квадратный корень из отрицательного числа — недопустимая операция"});
    case InvalidCause::UnsupportedOperand:
      return w(
          {"the x87 rejects an operand (an unnormal, a pseudo-infinity or a pseudo-NaN): "
           "invalid",
           "x87 отвергает операнд (ненормализованное число, псевдобесконечность или "
           "псевдо-NaN): недопустимая операция"});
    case InvalidCause::SignallingNaN:
    case InvalidCause::None:
      break;
  }
  return "";
}

// What stands in an infinity's place in a format without one.
std::string NoInfinity(Writer& w, RealKind kind) {
  // Empty for a type that has infinities, so callers can append the result without asking.
  // Otherwise it is a clause starting with "; ", meant to follow a finished phrase.
  if (HasInfinity(kind)) return "";
  const std::string type = TypeName(kind);
  return "; " + type +
         (HasNan(kind) ? w({" has no infinity: its NaN stands in its place",
                            " не знает бесконечности: на её месте NaN"})
                       : w({" has no infinity: the largest number of the sign",
                            " не знает бесконечности: наибольшее число того же знака"}));
}

// The lines of an operation's result.
void ResultDetails(Writer& w, const CalculationStep& s, const Calculation& c) {
  // Precondition: s.result is set, and for a Rounded outcome s.exact and r.rounding as well, since
  // all three are dereferenced unchecked.
  const OperationResult& r = *s.result;
  // Only an Operation lists its operand values; a Store or a Conversion has a single operand,
  // already named in its heading.
  if (s.kind == CalculationStep::Operation) {
    std::string operands;
    for (std::size_t k : s.operands) {
      const CalculationStep& o = c.steps[k];
      // On the x87 an operation works on the widened value, so that one is shown where there is
      // one. Indexes in operands point into c.steps, which is why the whole calculation is passed
      // in.
      operands += (operands.empty() ? "" : "; ") + w.Plain(o.loaded ? *o.loaded : o.value);
    }
    w.Detail(w({"operands: ", "операнды: "}) + operands);
  }
  switch (r.outcome) {
    case Outcome::NaNOperand:
      w.Detail(r.cause == InvalidCause::SignallingNaN
                   ? w({"a signalling NaN operand: invalid; it passes on quieted, its payload kept",
                        "сигнальный NaN среди операндов: недопустимая операция; он передаётся "
                        "дальше тихим, с полезной нагрузкой"})
                   : w({"a NaN operand passes on, its payload kept",
                        "NaN среди операндов передаётся дальше с полезной нагрузкой"}));
      break;
    case Outcome::Invalid:
      w.Detail(InvalidText(w, r.cause) +
               w({": the result is the default NaN", ": результат — NaN по умолчанию"}));
      break;
    case Outcome::DivisionByZero:
      w.Detail(w({"a number not zero divided by zero: an infinity with the quotient's sign",
                  "ненулевое число делится на ноль: бесконечность со знаком частного"}) +
               NoInfinity(w, r.kind));
      break;
    case Outcome::Infinite:
      w.Detail(w({"an infinite operand decides the result exactly",
                  "бесконечный операнд даёт результат точно"}) +
               NoInfinity(w, r.kind));
      break;
    case Outcome::Rounded: {
      std::string exact = w({"exact result: ", "точный результат: "});
      if (!s.fraction.empty()) exact += s.fraction + " = ";
      exact += w.Expansion(*s.exact);
      w.Detail(exact);
      const BinaryRounding& b = *r.rounding;
      std::string kept = w.Marked(s.keptBits);
      // A double's 53 bits with their point take 54 characters and are shown whole, while
      // extended's 64 take 65 and lose their middle. The mark stands near the front, inside the
      // first 30 bytes, so neither cut can split it.
      if (kept.size() > 60) kept = kept.substr(0, 30) + "…" + kept.substr(kept.size() - 24);
      w.Detail(w({"kept bits: ", "сохраняемые биты: "}) + kept +
               (b.kept != 0 ? " × 2^" + std::to_string(s.keptExponent) : "") +
               w({", guard bit ", ", защитный бит "}) + (b.guard ? "1" : "0") +
               w({", sticky bit ", ", бит «липкий» "}) + (b.sticky ? "1" : "0"));
      // In a mode, why it goes up or down here.
      std::string rounding =
          w({"rounding: ", "округление: "}) +
          (c.mode ? RoundingWordsInMode(b.rounding, *c.mode, b.fields.sign, w.language())
                  : RoundingWords(b.rounding, w.language()));
      // Rounding up a run of ones carries out of the top: 1.11 plus one unit in its last place is
      // 10.00, so the exponent rises by one.
      if (b.carry) {
        rounding += w({"; the carry makes a new leading bit", "; перенос даёт новый старший бит"});
      }
      if (b.overflow) {
        rounding += w(
            {"; past the largest value: overflow", "; больше наибольшего значения: переполнение"});
        // The substitute for an infinity needs explaining only where the mode would have given
        // one. Rounding toward zero stops at the largest finite number in any case. With no mode
        // chosen, ties to even applies, which does overflow to infinity.
        if (!HasInfinity(r.kind) &&
            OverflowsToInfinity(c.mode.value_or(RoundingMode::TiesToEven), b.fields.sign)) {
          rounding += NoInfinity(w, r.kind);
        }
      } else if (b.tiny && b.rounding != Rounding::Exact) {
        rounding += w({"; below the normal range and inexact: underflow",
                       "; ниже нормального диапазона и неточно: антипереполнение"});
      }
      w.Detail(rounding);
      break;
    }
  }
  // "Rounded" is said only when a rounding took place; NaNs, infinities from operands and
  // divisions by zero are introduced as a plain result.
  w.Detail((r.outcome == Outcome::Rounded ? w({"rounded: ", "округлено: "})
                                          : w({"result: ", "результат: "})) +
           w.Value(s.value));
  if (s.value.shortest) {
    w.Detail(w({"shortest text: ", "кратчайший текст: "}) + ToUtf8(*s.value.shortest));
  }
  if (s.errorUlps) {
    const std::string e = w.Marked(*s.errorUlps);
    // The error is rounded minus exact, so its sign tells the direction. A negative one brings its
    // own "-", and a positive one is given a "+" to make the direction visible.
    w.Detail(w({"error: ", "погрешность: "}) +
             (e == "0" ? w({"0 (exact)", "0 (точно)"}) : (e[0] == '-' ? "" : "+") + e + " ulp"));
  }
  w.Detail(w({"flags: ", "флаги: "}) + Flags(w, s.flags));
}

void WriteStep(Writer& w, const CalculationStep& s, const Calculation& c, std::size_t index) {
  // A number's and a pattern's own type: the expression's, or a cast's inside one.
  const std::string type = TypeName(s.kind == CalculationStep::Store ? c.kind : s.value.kind);
  switch (s.kind) {
    case CalculationStep::Number: {
      w.Step(StepTopic::Operand,
             s.source + w({" is read as ", " читается как "}) + type + ": " + w.Value(s.value));
      if (s.reading == Rounding::Exact) {
        // When the reading was inexact but has no count of ulps, no line about it is written.
        w.Detail(w({"the typed number is stored exactly", "введённое число хранится точно"}));
      } else if (s.readingUlps) {
        w.Detail((s.reading == Rounding::Up ? w({"the typed number is rounded up by ",
                                                 "введённое число округлено вверх на "})
                                            : w({"the typed number is rounded down by ",
                                                 "введённое число округлено вниз на "})) +
                 w.Marked((*s.readingUlps)[0] == '-' ? s.readingUlps->substr(1) : *s.readingUlps) +
                 " ulp");
      }
      break;
    }
    case CalculationStep::Pattern:
      w.Step(StepTopic::Operand,
             s.source + w({" is the pattern of ", " — образец "}) + type + ": " + w.Value(s.value));
      // Numbers and patterns leave the switch by break to reach the lines about loading below. The
      // other kinds return, and for those with a result ResultDetails has already written the
      // flags.
      break;
    case CalculationStep::Negation:
      w.Step(StepTopic::Operation, s.source + " (− " + StepName(w, s.operands[0]) + ")");
      w.Detail(w({"the sign bit flipped, exactly: ", "знаковый бит изменён, точно: "}) +
               w.Value(s.value));
      return;
    case CalculationStep::Operation:
      w.Step(StepTopic::Operation, s.source + " (" + OperandsText(w, s) + ")");
      ResultDetails(w, s, c);
      return;
    case CalculationStep::Store:
      w.Step(StepTopic::Operation, w({"The x87 stores ", "x87 сохраняет "}) +
                                       StepName(w, s.operands[0]) + w({" as ", " как "}) + type);
      ResultDetails(w, s, c);
      return;
    case CalculationStep::Conversion:
      w.Step(StepTopic::Operation, s.source + " (" + StepName(w, s.operands[0]) +
                                       w({" as ", " как "}) + TypeName(s.value.kind) +
                                       w({", rounded once)", ", округлено один раз)"}));
      ResultDetails(w, s, c);
      return;
  }
  (void)index;
  if (s.loaded) {
    w.Detail(
        w({"loaded into the x87 as extended, exactly: ", "загружено в x87 как extended, точно: "}) +
        w.Value(*s.loaded));
  }
  // Inexactness alone is not reported as a flag here, since the line on the reading has already
  // told how far the number was rounded.
  if (s.kind == CalculationStep::Number && (s.flags.overflow || s.flags.underflow)) {
    w.Detail(w({"flags: ", "флаги: "}) + Flags(w, s.flags));
  }
  if (s.flags.invalid) {
    w.Detail(w({"a signalling NaN: loading it is invalid, it becomes quiet",
                "сигнальный NaN: загрузка — недопустимая операция, он становится тихим"}));
  }
}

}  // namespace

// Steps come out in the order of c.steps, which keeps the spoken step numbers equal to index + 1
// and lets each step refer back to earlier ones.
ExplainedSteps CalculationSteps(const Calculation& c, Language language, char32_t mark,
                                int digits) {
  ExplainedSteps steps;
  Writer w(steps, language, mark, digits);
  const std::string type = TypeName(c.kind);
  w.Title(c.input + w({" in ", " в "}) + type +
          (c.x87 && c.x87Precision == 64
               ? w({", computed on the x87: each operation in extended, the result stored",
                    ", на x87: каждая операция в extended, результат сохраняется"})
           : c.x87 ? w({", computed on the x87 at ", ", на x87 с точностью "}) +
                         std::to_string(c.x87Precision) +
                         w({" bits: each operation rounded to them with extended's exponent "
                            "range, the result stored",
                            " бит: каждая операция округляется до них с диапазоном порядка "
                            "extended, результат сохраняется"})
                   : "") +
          (c.mode ? w({", every reading and operation rounded ",
                       ", каждое чтение и каждая операция округляются "}) +
                        RoundingModeWords(*c.mode, language) + " (" +
                        RoundingModeStandardName(*c.mode) + ")"
                  : ""));
  for (std::size_t i = 0; i < c.steps.size(); ++i) WriteStep(w, c.steps[i], c, i);

  w.Step(StepTopic::Result, w({"Result: ", "Результат: "}) + w.Value(c.result));
  if (c.result.shortest) {
    w.Detail(w({"shortest text: ", "кратчайший текст: "}) + ToUtf8(*c.result.shortest));
  }
  w.Detail(w({"flags raised: ", "поднятые флаги: "}) + Flags(w, c.flags));
  // Everything after this compares with the exact value and dereferences correctlyRounded, so that
  // must be set whenever exactValue is.
  if (!c.exactValue) {
    w.Detail(
        w({"no exact value to compare with: the expression has a root, an infinity or a "
           "NaN, or numbers too long to follow exactly",
           "нет точного значения для сравнения: в выражении корень, бесконечность или NaN "
           "либо числа слишком длинные, чтобы следить за ними точно"}));
    return steps;
  }
  w.Detail(w({"the exact value of the expression: ", "точное значение выражения: "}) +
           w.Expansion(*c.exactValue));
  w.Detail(w({"rounded once to ", "округлённое один раз до "}) + type +
           w({" it is ", ", оно равно "}) + w.Value(*c.correctlyRounded));
  if (c.correctlyRounded->image == c.result.image) {
    w.Detail(w({"the result is the exact value correctly rounded",
                "результат — точное значение, правильно округлённое"}));
  } else if (c.stepsFromCorrect) {
    // Positive means the result lies above the correctly rounded value. In double, 0.1 + 0.2 gives
    // the neighbour just above the double nearest 0.3, so n is 1 and the text says "1 ulp above
    // it".
    const std::int64_t n = *c.stepsFromCorrect;
    const std::int64_t count = n < 0 ? -n : n;
    w.Detail(count == 1 ? (n > 0 ? w({"the result is 1 ulp above it", "результат на 1 ulp выше"})
                                 : w({"the result is 1 ulp below it", "результат на 1 ulp ниже"}))
                        : w({"the result lies ", "результат на "}) + std::to_string(count) +
                              (n > 0 ? w({" values of the type above it", " значений типа выше"})
                                     : w({" values of the type below it", " значений типа ниже"})));
  } else {
    // Reached when no distance could be counted, as when one of the two values is infinite and the
    // other finite.
    w.Detail(w({"the result is not that value", "результат — не это значение"}));
  }
  // Measured against the exact value itself, not its rounding, so it can be nonzero even for a
  // correctly rounded result. An error of "0" is left out.
  if (c.relativeError && *c.relativeError != "0") {
    w.Detail(w({"relative error of the result: ", "относительная погрешность результата: "}) +
             ((*c.relativeError)[0] == '-' ? "" : "+") + w.Marked(*c.relativeError));
  }
  return steps;
}

}  // namespace mantika
