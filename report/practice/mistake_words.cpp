/*
 * Turns the outcome of a check into a sentence in the chosen language. Two constant tables,
 * indexed by the enum values, hold a code and a text with names in braces for each mistake and
 * each answer field. MistakeWords picks a row, collects the values from the task and the check,
 * and puts them in for the names. The codes come from the same rows, so code and sentence cannot
 * drift apart.
 */
#include "mistake_words.h"

#include <array>
#include <utility>
#include <vector>

#include "class_words.h"
#include "exercise_lines.h"
#include "real_fields.h"
#include "rounding_words.h"

namespace mantika {

namespace {

// Words may hold a value of the check by its name in braces: {guard}, {sticky}, {bias},
// {other_bias}, {shift}, {side}, {needed}, {given}, {digit}, {exponent_field},
// {integer_bit}, {type}, {mode}, {decision}, {top_rule}, {other_end}, {min_exponent},
// {fraction_bits}, {precision}.
struct Row {
  // The language-independent name that MistakeCode or AnswerFieldCode returns. It is null in a row
  // that was left out at a table's end, since the array fills missing rows with defaults.
  const char* code;
  // English first, then Russian; both must use the same names in braces. The truncated row with
  // guard 1 and sticky 1 reads "the guard bit is 1 and the sticky bit 1". The row for Other is
  // empty because MistakeWords takes a field's row in its place.
  Words words;
  // Where the format stores its integer bit and the words differ.
  Words storedIntegerBit = {nullptr, nullptr};
};

// In Mistake's order.
constexpr std::array<Row, static_cast<std::size_t>(Mistake::Other) + 1> Mistakes = {{
    {"none", {"", ""}},
    {"byte_order",
     {"the bytes are in memory order, least significant first; write the most significant byte "
      "first",
      "байты записаны в порядке памяти, младший первым; пишите старший байт первым"}},
    {"sign",
     {"the sign is wrong: the sign bit is 0 for a positive number, 1 for a negative one",
      "неверный знак: знаковый бит 0 у положительного числа, 1 у отрицательного"}},
    {"truncated",
     {"truncated where it rounds: the guard bit is {guard} and the sticky bit {sticky}, more "
      "than half an ulp, so the kept bits round up",
      "отброшено там, где нужно округлить: защитный бит {guard}, бит «липкий» {sticky} — больше "
      "половины ulp, поэтому оставленные биты округляются вверх"}},
    {"rounded_up",
     {"rounded up where it truncates: the guard bit is {guard} and the sticky bit {sticky}, less "
      "than half an ulp, so the kept bits stay",
      "округлено вверх там, где нужно отбросить: защитный бит {guard}, бит «липкий» {sticky} — "
      "меньше половины ulp, поэтому оставленные биты не меняются"}},
    {"tie_away_from_even",
     {"a tie (guard bit 1, sticky bit 0) goes to the even neighbour, the one whose last bit is 0",
      "ровно посередине (защитный бит 1, бит «липкий» 0) округляют к чётному соседу, чей "
      "последний бит 0"}},
    {"operands_not_rounded",
     {"that is the exact result of the decimal numbers rounded once; but each number is rounded "
      "when it is stored, and the operation works on the stored values",
      "это точный результат десятичных чисел, округлённый один раз; но каждое число округляется "
      "при записи, и операция работает с записанными значениями"}},
    {"denormal_hidden_bit",
     {"a denormal: below the smallest normal number the exponent field is 0 and there is no "
      "hidden 1",
      "денормализованное число: ниже наименьшего нормализованного поле порядка равно 0 и "
      "скрытой единицы нет"}},
    {"hidden_bit_stored",
     {"the leading 1 is stored in the fraction; it is hidden and not stored",
      "ведущая единица записана в дробную часть; она скрытая и не хранится"},
     {"the integer bit of a normal number is 1: {type} stores it",
      "целый бит нормализованного числа равен 1: {type} его хранит"}},
    {"bias_not_added",
     {"the exponent is stored without its bias: the field holds the exponent + {bias}",
      "порядок записан без смещения: поле хранит порядок + {bias}"}},
    {"bias_added_twice",
     {"the bias is added twice: the field holds the exponent + {bias}, once",
      "смещение прибавлено дважды: поле хранит порядок + {bias} один раз"}},
    {"bias_power_of_two",
     {"the bias is 2^(k−1) − 1 = {bias}, not {other_bias}",
      "смещение равно 2^(k−1) − 1 = {bias}, а не {other_bias}"}},
    {"exponent_off_by_one",
     {"the exponent is off by one: normalise to 1.f × 2^e, one bit before the point",
      "порядок отличается на единицу: нормализуйте к виду 1.f × 2^e, один бит до точки"}},
    {"fraction_shifted",
     {"the fraction is shifted {shift} bits to the {side}: it begins right after the leading 1",
      "дробная часть сдвинута на {shift} бит {side}: она начинается сразу после ведущей "
      "единицы"}},
    {"bias_not_subtracted",
     {"the exponent field is taken for the exponent: subtract the bias {bias}",
      "поле порядка принято за порядок: вычтите смещение {bias}"}},
    {"hidden_bit_forgotten",
     {"the hidden 1 is left out: a normal number's significand is 1.f",
      "скрытая единица пропущена: мантисса нормализованного числа 1.f"}},
    {"not_shortest",
     {"it reads back, but {needed} significant digits read back too, not {given}",
      "читается обратно, но {needed} значащих цифр тоже читаются обратно, а не {given}"}},
    {"wrong_direction",
     {"that is the neighbour on the other side: the next value lies toward +∞, the previous "
      "toward −∞",
      "это сосед с другой стороны: следующее значение в сторону +∞, предыдущее в сторону −∞"}},
    {"field_carry",
     {"the pattern counts as one whole number: the fraction's carry or borrow goes on into the "
      "exponent field",
      "образ считается одним целым числом: перенос или заём из дробной части переходит в поле "
      "порядка"}},
    {"class_exponent",
     {"the exponent field decides first: here it is {exponent_field}",
      "сначала решает поле порядка: здесь оно {exponent_field}"}},
    {"class_integer_bit",
     {"{type}'s integer bit decides next: here it is {integer_bit}",
      "затем решает целый бит {type}: здесь он {integer_bit}"}},
    {"class_fraction",
     {"the fraction decides: zero or not, and for a NaN its highest bit (1 quiet, 0 signalling)",
      "решает дробная часть: ноль или нет, а у NaN её старший бит (1 — тихий, 0 — "
      "сигнальный)"}},
    {"nearest_not_mode",
     {"rounded to nearest, but the task rounds {mode}: {decision}",
      "округлено к ближайшему, а в задании округление {mode}: {decision}"}},
    {"mode_direction",
     {"the other neighbour: rounding {mode}, {decision}",
      "другой сосед: при округлении {mode} — {decision}"}},
    {"top_exponent_rule",
     {"that follows another rule for the top of the range; in {type}: {top_rule}",
      "это по другому правилу для верха диапазона; в {type}: {top_rule}"}},
    {"normal_denormal_swapped",
     {"that is the smallest {other_end}: the denormals lie below the normal numbers",
      "это наименьшее {other_end}: денормализованные лежат ниже нормализованных"}},
    {"denormal_exponent",
     {"a denormal's exponent is 1 − bias = {min_exponent}, the smallest normal's, not −bias",
      "порядок денормализованного 1 − смещение = {min_exponent}, как у наименьшего "
      "нормализованного, а не −смещение"}},
    {"nan_signs",
     {"NaNs come with either sign: count the patterns with the sign bit 1 too",
      "NaN бывают с любым знаком: сосчитайте и образы со знаковым битом 1"}},
    {"infinities_counted",
     {"the two patterns with the fraction 0 are ±∞, not NaNs",
      "два образа с дробной частью 0 — это ±∞, а не NaN"}},
    {"fraction_bits_miscounted",
     {"{type} stores {fraction_bits} fraction bits; its precision, {precision} bits, counts the "
      "hidden 1 too",
      "{type} хранит {fraction_bits} бит дробной части; точность, {precision} бит, учитывает и "
      "скрытую единицу"}},
    {"unit_roundoff",
     {"that is the unit roundoff u = 2^−{precision}, half the machine epsilon: the other "
      "convention; the gap after 1 is ε = 2^(1 − {precision})",
      "это единица округления u = 2^−{precision}, половина машинного эпсилона: другое "
      "соглашение; расстояние после 1 — ε = 2^(1 − {precision})"}},
    {"not_always", {"it does not always hold: {reason}", "это верно не всегда: {reason}"}},
    {"always_holds",
     {"it holds for every finite value: {reason}",
      "это верно для любого конечного значения: {reason}"}},
    {"no_counter_example",
     {"no is right, but name values of {variables} that break it",
      "«нет» — верно, но назовите значения {variables}, при которых оно нарушается"}},
    {"not_a_counter_example",
     {"these values do not break it: for {example}, {left_text} is {left} and {right_text} is "
      "{right}",
      "эти значения его не нарушают: при {example} {left_text} равно {left}, а {right_text} "
      "равно {right}"}},
    {"other", {"", ""}},
}};

// In AnswerField's order: the words for Other, the first field that differs.
constexpr std::array<Row, static_cast<std::size_t>(AnswerField::Value) + 1> Fields = {{
    {"sign", {"the first field that differs is the sign", "первое неверное поле — знак"}},
    {"exponent",
     {"the first field that differs is the exponent field", "первое неверное поле — поле порядка"}},
    {"integer_bit",
     {"the first field that differs is the integer bit", "первое неверное поле — целый бит"}},
    {"fraction",
     {"the first field that differs is the fraction", "первое неверное поле — дробная часть"}},
    {"digits",
     {"the first wrong digit is significant digit {digit}",
      "первая неверная цифра — значащая цифра номер {digit}"}},
    {"point",
     {"the point is in the wrong place (the power of ten differs)",
      "точка не на месте (степень десяти другая)"}},
    {"class", {"", ""}},
    {"field_cell",
     {"the first wrong cell is e, the exponent field", "первая неверная клетка — e, поле порядка"}},
    {"exponent_cell",
     {"the first wrong cell is E, the exponent", "первая неверная клетка — E, порядок"}},
    {"significand_cell",
     {"the first wrong cell is M, the significand", "первая неверная клетка — M, мантисса"}},
    {"value_cell",
     {"the first wrong cell is V = ±M × 2^E", "первая неверная клетка — V = ±M × 2^E"}},
    {"value", {"that is not the value asked for", "это не искомое значение"}},
}};

// What the exponent field of the task's pattern says of its class.
Words ExponentFieldWords(RealKind kind, const RealFields& f) {
  // The tests go from the bottom of the field to its top. With an 8-bit field, 0 gives these
  // words, 1 to 254 the number's, and 255 goes on to the format's own rule for the top.
  if (f.exponentField == 0) return {"0 (a zero or a denormal)", "0 (ноль или денормализованное)"};
  if (f.exponentField != static_cast<std::uint32_t>(AllOnesExponent(kind))) {
    return {"neither 0 nor all ones (a number)", "ни 0, ни из одних единиц (число)"};
  }
  // Where the top exponent is kept for specials, the field alone cannot tell an infinity from a
  // NaN, so the words name both and leave the choice to the fraction.
  if (TopExponentOf(kind) == TopExponent::Specials) {
    return {"all ones (an infinity or a NaN)", "из одних единиц (бесконечность или NaN)"};
  }
  // Here the top exponent still holds numbers: with a 3-bit fraction, 0 to 6 are numbers and 7 is
  // the exception. These words contain {type} themselves, and MistakeWords lists type after
  // exponent_field; keep that order, since it matters if the names are filled one after another.
  return {"all ones, which in {type} holds numbers but for the all-ones fraction",
          "из одних единиц, а в {type} это числа, кроме дробной части из одних единиц"};
}

}  // namespace

// The enum value is the row number, so a new mistake needs its row at the same place in the table.
// The array's size comes from Other, which must therefore stay last. Too many rows do not compile,
// but too few do, and rows in the wrong order give wrong words without any error.
const char* MistakeCode(Mistake mistake) {
  return Mistakes[static_cast<std::size_t>(mistake)].code;
}

// Indexed like MistakeCode, with Value as the last field that sets the table's size.
const char* AnswerFieldCode(AnswerField field) {
  return Fields[static_cast<std::size_t>(field)].code;
}

// The result is built in two fillings: first the names that only identity tasks have, then those
// that come from the format and the check. A name in a row that neither list supplies has no value
// here, so a new name in a table needs an entry in one of them.
std::string MistakeWords(const Task& task, const AnswerCheck& check, Language language) {
  const RealKind kind = task.id.set.type;
  // For Other the check has only the first differing field to go by, so the row comes from Fields.
  // The class field's row is empty there, and so is the text for it.
  const Row& row = check.mistake == Mistake::Other
                       ? Fields[static_cast<std::size_t>(check.field)]
                       : Mistakes[static_cast<std::size_t>(check.mistake)];
  // The second wording needs both a format that stores its integer bit and a row that has one; at
  // present that is hidden_bit_stored alone. Other rows keep the null default and use their
  // ordinary words.
  const Words words = !HasHiddenBit(kind) && row.storedIntegerBit.english != nullptr
                          ? row.storedIntegerBit
                          : row.words;
  // These are the fields of the pattern in the task, not of the pattern answered: {exponent_field}
  // and {integer_bit} tell what the reader should have seen.
  const RealFields f = DecodeFields(kind, task.pattern);
  // Stays empty unless the task asks Always, and the first filling then has nothing to put in. The
  // rows that use these names are those of the four mistakes CheckIdentityAnswer reports.
  std::vector<std::pair<const char*, std::string>> identity;
  if (task.asks == Asks::Always) {
    const auto [left, right] = IdentitySideTexts(task);
    // The example is made from the values stored in the check, which are none for a bare "no"; the
    // row for that mistake names only {variables}. Numbers are written with a point in both
    // languages, since no decimal mark is passed in.
    identity = {{"reason", IdentityReasonText(task, language)},
                {"variables", VariablesText(task, language)},
                {"example", ValuesText(task, check.values, U'.')},
                {"left_text", left},
                {"right_text", right}};
    // The sides exist only where values were evaluated. The one row that names {left} and {right}
    // is not_a_counter_example, and CheckIdentityAnswer sets the sides before it reports that
    // mistake.
    if (check.sides) {
      identity.emplace_back("left", SideValueText(kind, check.sides->left, U'.'));
      identity.emplace_back("right", SideValueText(kind, check.sides->right, U'.'));
    }
  }
  // Say picks the language before anything is filled in, so the values collected above must
  // already be in that same language.
  std::string text = FillWords(Say(language, words), identity);
  // Every value in this list is computed on each call, whether or not the row names it, so each
  // expression must be valid for any task and check; that is why the mode is tested before it is
  // read. A positive shift means left: −2 gives "2" and "right". With a bias of 127, other_bias is
  // 128, the power of two itself, and min_exponent is 1 − 127 = −126. For other_end, a task that
  // asks for the smallest normal names the denormal, the one answered by mistake.
  return FillWords(
      std::move(text),
      {{"guard", std::to_string(check.guard)},
       {"sticky", std::to_string(check.sticky)},
       {"bias", std::to_string(Bias(kind))},
       {"other_bias", std::to_string(Bias(kind) + 1)},
       {"shift", std::to_string(check.shift > 0 ? check.shift : -check.shift)},
       {"side", Say(language, check.shift > 0 ? Words{"left", "влево"} : Words{"right", "вправо"})},
       {"needed", std::to_string(check.digitsNeeded)},
       {"given", std::to_string(check.digitsGiven)},
       {"digit", std::to_string(check.digit)},
       {"exponent_field", Say(language, ExponentFieldWords(kind, f))},
       {"integer_bit", f.integerBit ? "1" : "0"},
       {"type", TypeName(kind)},
       {"top_rule", TopExponentWords(kind, language)},
       {"other_end",
        Say(language, task.asks == Asks::SmallestNormal ? Words{"denormal", "денормализованное"}
                                                        : Words{"normal", "нормализованное"})},
       {"min_exponent", std::to_string(1 - Bias(kind))},
       {"fraction_bits", std::to_string(FractionBits(kind))},
       {"precision", std::to_string(Precision(kind))},
       {"mode", check.mode ? RoundingModeWords(*check.mode, language) : ""},
       {"decision", check.mode
                        ? RoundingWordsInMode(check.rounding, *check.mode, check.negative, language)
                        : ""}});
}

}  // namespace mantika
