#include "words.h"

#include <algorithm>

#include "text.h"

namespace mantika {

std::string FillWords(std::string text,
                      const std::vector<std::pair<const char*, std::string>>& values) {
  std::size_t at = 0;
  while ((at = text.find('{', at)) != std::string::npos) {
    const std::size_t end = text.find('}', at);
    if (end == std::string::npos) break;
    const std::string name = text.substr(at + 1, end - at - 1);
    const std::string* value = nullptr;
    for (const auto& [key, v] : values) {
      if (name == key) value = &v;
    }
    if (!value) {
      at = end;  // no value of that name: left as it stands
      continue;
    }
    // The value goes in as it is: braces in it (in a student's input, say) name nothing.
    text.replace(at, end - at + 1, *value);
    at += value->size();
  }
  return text;
}

std::string WithMark(std::string text, char32_t mark) {
  if (mark == U'.') return text;
  char bytes[4];
  const std::string utf8(bytes, static_cast<std::size_t>(EncodeUtf8(mark, bytes)));
  for (std::size_t at = 0; (at = text.find('.', at)) != std::string::npos; at += utf8.size()) {
    text.replace(at, 1, utf8);
  }
  return text;
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::string AlignedColumns(const std::vector<std::vector<std::string>>& rows,
                           const std::string& indent) {
  std::vector<std::size_t> width;
  for (const auto& row : rows) {
    if (width.size() < row.size()) width.resize(row.size());
    for (std::size_t c = 0; c < row.size(); ++c)
      width[c] = std::max(width[c], CharacterCount(row[c]));
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line = indent;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      if (c + 1 < row.size()) line += std::string(width[c] - CharacterCount(row[c]) + 2, ' ');
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace mantika
