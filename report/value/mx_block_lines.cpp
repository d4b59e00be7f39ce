/*
 * Renders each block as a sentence on how its scale came about, then a table of its elements and a
 * line of errors, in English or Russian. The sentence is chosen by which fields QuantizeBlock left
 * unset, and a block whose scale is NaN ends after it. The computed decimals arrive with a point
 * and get the reader's mark only here.
 */
#include "mx_block_lines.h"

#include "hex_codec.h"
#include "rounding_words.h"
#include "text.h"

namespace mantika {

void WriteQuantizationLines(TextSink& out, const MxQuantization& q, char32_t mark,
                            Language language) {
  const auto number = [&](const std::optional<std::string>& exact) {
    return exact ? WithMark(*exact, mark) : std::string("NaN");
  };
  const auto say = [&](Words w) { return Say(language, w); };
  const std::string type = TypeName(q.element);
  const auto power = [](std::int64_t e) { return "2^" + std::to_string(e); };
  // Counts the numbers really in the block, which may be fewer than blockSize in the last one.
  // Russian needs three forms: 1 число, 2 числа, 5 чисел.
  const auto CountOfNumbers = [&](std::size_t count) {
    const int n = static_cast<int>(count);
    return std::to_string(n) + " " +
           (language == Language::Russian ? RussianCount(n, "число", "числа", "чисел")
            : n == 1                      ? std::string("number")
                                          : std::string("numbers"));
  };
  for (std::size_t i = 0; i < q.blocks.size(); ++i) {
    const MxBlock& b = q.blocks[i];
    const std::string scaleBytes = ImageToHexAscii(E8M0, b.scaleImage);
    std::string head = type + say({", block ", ", блок "}) + std::to_string(i + 1) +
                       say({" of ", " из "}) + std::to_string(q.blocks.size()) + " (" +
                       CountOfNumbers(b.elements.size()) + "): ";
    // Must come before the test of largest: a NaN block has no largest either and would be
    // reported as all zero.
    if (!b.scale) {
      head += say({"a NaN or an infinity among the numbers: the scale is NaN (e8m0 ",
                   "среди чисел NaN или бесконечность: масштаб — NaN (e8m0 "}) +
              scaleBytes + say({"), every element with it", "), и все элементы с ним"});
    } else if (!b.largest) {
      head += say({"all zero: the smallest scale, 2^-127 (e8m0 ",
                   "все нули: наименьший масштаб, 2^-127 (e8m0 "}) +
              scaleBytes + ")";
    } else {
      // Adds emax back to recover floor(log2 max|x|): scale 1 and emax 2 give 3, so 2^3 ≤ |x| <
      // 2^4. A held scale no longer leads back to that floor, so the range and the 2^(3 − 2)
      // formula are left out for it.
      const std::int64_t floor = *b.scale + q.emax;
      head += say({"the largest |x| is ", "наибольшее |x| равно "}) + number(b.largest);
      if (!b.scaleHeld) {
        head += ", " + power(floor) + " ≤ |x| < " + power(floor + 1);
      }
      head += say({"; ", "; "}) + type +
              say({"'s largest normal has exponent ", ": порядок наибольшего нормализованного "}) +
              std::to_string(q.emax) + say({": scale ", ": масштаб "});
      head += b.scaleHeld ? say({"held at ", "ограничен до "}) + power(*b.scale)
                          : "2^(" + std::to_string(floor) + " − " + std::to_string(q.emax) +
                                ") = " + power(*b.scale);
      head += " (e8m0 " + scaleBytes + ")";
    }
    out.Append(head + "\n");
    if (!b.scale) continue;
    std::vector<std::vector<std::string>> rows = {
        {"x", "x / " + power(*b.scale), say({"stored", "хранится"}), say({"element", "элемент"}),
         say({"value", "значение"}), say({"error", "погрешность"})}};
    for (const MxElement& e : b.elements) {
      // The first column repeats the typed text unchanged; the computed decimals go through number
      // for their mark.
      rows.push_back({e.input, number(e.scaled), ImageToHexAscii(q.element, e.image),
                      number(e.element) + (e.clamped ? say({" (clamped)", " (ограничено)"}) : ""),
                      number(e.value), number(e.error)});
    }
    out.Append(AlignedColumns(rows, "  "));
    out.Append("  " + say({"largest |error| ", "наибольшая |погрешность| "}) +
               number(b.largestError) + say({", mean |error| ", ", средняя |погрешность| "}) +
               number(b.meanError) + "\n");
  }
}

}  // namespace mantika
