/*
 * Fills named places in phrases, swaps the decimal mark and lays out cells in columns. Both ways
 * of filling, into a new string or into a sink, run the same walk over the text and differ only in
 * where its pieces go. Column widths count characters, not bytes, so Cyrillic and Latin cells line
 * up.
 */
#include "words.h"

#include <algorithm>

#include "json_writer.h"
#include "text.h"

namespace mantika {

namespace {

// The filling of words, each piece handed to `append` in order.
template <class Append>
void Fill(std::string_view text, std::span<const FillView> values, Append append) {
  // `from` is the first character not yet handed on. For "a {x} b" with x = "1" the pieces are "a
  // ", "1" and " b"; without a value for x they are "a {x}" and " b".
  std::size_t from = 0, at;
  while ((at = text.find('{', from)) != std::string_view::npos) {
    const std::size_t end = text.find('}', at);
    // An opening brace that is never closed ends the search; the last append passes it on with the
    // rest.
    if (end == std::string_view::npos) break;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    const std::string_view* value = nullptr;
    // The search runs to the end, so of two values with the same name the later one counts.
    for (const auto& [key, v] : values) {
      if (name == key) value = &v;
    }
    // No value of that name: left as it stands. A value goes in as it is: braces in it (in a
    // student's input, say) name nothing.
    append(text.substr(from, (value ? at : end + 1) - from));
    if (value) append(*value);
    from = end + 1;
  }
  append(text.substr(from));
}

}  // namespace

std::string FillWords(std::string_view text, std::span<const FillView> values) {
  std::string filled;
  // Enough while no name occurs twice in the text; a repeated one may make the string grow.
  std::size_t most = text.size();
  for (const auto& value : values) most += value.second.size();
  filled.reserve(most);
  Fill(text, values, [&](std::string_view piece) { filled.append(piece); });
  return filled;
}

void AppendFilledWords(TextSink& out, std::string_view text, std::span<const FillView> values) {
  Fill(text, values, [&](std::string_view piece) {
    if (!piece.empty()) out.Append(piece);
  });
}

std::string FillWords(std::string text,
                      const std::vector<std::pair<const char*, std::string>>& values) {
  std::vector<FillView> views;
  views.reserve(values.size());
  // The views borrow from `values`, which outlives the call below.
  for (const auto& [key, value] : values) views.emplace_back(key, value);
  return FillWords(std::string_view(text), views);
}

std::string WithMark(std::string text, char32_t mark) {
  if (mark == U'.') return text;
  char bytes[4];
  const std::string utf8(bytes, static_cast<std::size_t>(EncodeUtf8(mark, bytes)));
  // Going on after the inserted bytes keeps a mark of several bytes whole.
  for (std::size_t at = 0; (at = text.find('.', at)) != std::string::npos; at += utf8.size()) {
    text.replace(at, 1, utf8);
  }
  return text;
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  // "да" is the bytes D0 B4 D0 B0: B4 and B0 are continuations, so the count is 2.
  for (const char c : utf8) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::string AlignedColumns(const std::vector<std::vector<std::string>>& rows,
                           const std::string& indent) {
  std::vector<std::size_t> width;
  for (const auto& row : rows) {
    // Rows may differ in length; a column first met here starts at width 0.
    if (width.size() < row.size()) width.resize(row.size());
    for (std::size_t c = 0; c < row.size(); ++c)
      width[c] = std::max(width[c], CharacterCount(row[c]));
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line = indent;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // A row's last cell gets no padding, so lines carry no trailing blanks from it. In a column
      // 4 wide, "ab" is followed by 4 - 2 + 2 = 4 blanks.
      if (c + 1 < row.size()) line += std::string(width[c] - CharacterCount(row[c]) + 2, ' ');
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace mantika
