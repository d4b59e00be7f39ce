/*
 * Lays a format's table out as text in two ways that share one builder of cells. Cells turns a row
 * into ten strings, and the caller passes in how an exact decimal is to be written: cut and with
 * the reader's mark for the aligned lines, unchanged for CSV. The aligned form gathers the rows
 * before writing them, then adds the summary; the CSV form sends each row out as soon as it is
 * built.
 */
#include "value_table_lines.h"

#include <algorithm>
#include <array>

#include "class_words.h"
#include "exact_decimal.h"
#include "field_texts.h"
#include "hex_codec.h"
#include "text.h"
#include "value_report_lines.h"

namespace mantika {

namespace {

constexpr int ColumnCount = 10;

// A row's cells in the columns' order: bytes, bits, e, E, 2^E, f, M, V, V in decimal, class.
// `number` writes an exact decimal of the row; a NaN and an infinity leave theirs empty.
template <class Number>
std::array<std::string, ColumnCount> Cells(const ValueTable& table, const TableRow& row,
                                           Number number, Language language) {
  const RealKind kind = table.kind;
  // An absent value becomes an empty cell, so a NaN's row still has its ten columns and `number`
  // gets only real decimals.
  const auto shown = [&](const std::optional<std::string>& v) { return v ? number(*v) : ""; };
  const bool isNumber = row.exact.has_value();
  // The order here must match Heads and the CSV's head line. The fraction field goes through
  // `number` for every row, since a NaN has those bits too; V as a ratio bypasses it, having no
  // point to replace.
  return {ImageToHexAscii(kind, row.image),
          BitGroupsText(kind, row.fields),
          std::to_string(row.fields.exponentField),
          isNumber ? std::to_string(row.unbiased) : "",
          shown(row.power),
          number(ExactDecimal(row.fields.fraction, -FractionBits(kind))),
          shown(row.significand),
          row.fraction.value_or(""),
          shown(row.exact),
          ClassWords(row.valueClass, language)};
}

constexpr std::array<Words, ColumnCount> Heads = {{{"bytes", "байты"},
                                                   {"bits", "биты"},
                                                   {"e", "e"},
                                                   {"E", "E"},
                                                   {"2^E", "2^E"},
                                                   {"f", "f"},
                                                   {"M", "M"},
                                                   {"V", "V"},
                                                   {"V (decimal)", "V (десятичное)"},
                                                   {"class", "класс"}}};

}  // namespace

void WriteTableLines(TextSink& out, const ValueTable& table, char32_t mark, Language language) {
  // The cut works on the exact text while its point is still "."; the reader's mark goes in last.
  const auto number = [&](const std::string& exact) {
    return WithMark(CutDigits(exact, TableDigits), mark);
  };
  std::vector<std::vector<std::string>> lines;
  lines.reserve(table.rows.size() + 1);
  lines.emplace_back();
  for (const Words& head : Heads) lines[0].push_back(Say(language, head));
  for (const TableRow& row : table.rows) {
    const auto cells = Cells(table, row, number, language);
    lines.emplace_back(cells.begin(), cells.end());
  }
  const TableSummary& s = table.summary;
  out.Append(TypeName(table.kind) + ": " + std::to_string(table.rows.size()) +
             Say(language, {" patterns, V = M × 2^E, bias ", " образов, V = M × 2^E, смещение "}) +
             std::to_string(s.bias) + "\n");
  out.Append(AlignedColumns(lines));
  // For the summary, where an absent value is said in words instead of left blank: a format
  // without a fraction has no denormal.
  const auto value = [&](const std::optional<std::string>& v) {
    return v ? number(*v) : Say(language, {"none", "нет"});
  };
  out.Append(Say(language, {"bias ", "смещение "}) + std::to_string(s.bias) +
             Say(language, {", smallest denormal ", ", наименьшее денормализованное "}) +
             value(s.smallestDenormal) +
             Say(language, {", smallest normal ", ", наименьшее нормализованное "}) +
             value(s.smallestNormal) +
             Say(language, {", largest finite ", ", наибольшее конечное "}) + value(s.largest) +
             "; " + std::to_string(s.finite) + Say(language, {" finite, ", " конечных, "}) +
             std::to_string(s.infinite) + Say(language, {" infinite, ", " бесконечностей, "}) +
             std::to_string(s.nan) + Say(language, {" NaN patterns; ", " образов NaN; "}) +
             std::to_string(s.oneToTwo) +
             Say(language, {" values in [1, 2)", " значений в [1, 2)"}) + "\n");
}

void WriteTableCsv(TextSink& out, const ValueTable& table) {
  out.Append("bytes,bits,e,E,2^E,f,M,V,V decimal,class\n");
  // Cells are joined by bare commas without quotes, so none may contain one. Keeping "." as the
  // point and the class words in English ensures that.
  const auto number = [](const std::string& exact) { return exact; };
  for (const TableRow& row : table.rows) {
    const auto cells = Cells(table, row, number, Language::English);
    std::string text;
    // The comma precedes each cell but the first, whether or not the cell is empty, so columns
    // stay in place: an infinity's row ends e,,,f,,,,infinity.
    for (int c = 0; c < ColumnCount; ++c) text += (c ? "," : "") + cells[c];
    out.Append(text + "\n");
  }
}

}  // namespace mantika
