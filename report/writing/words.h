// The two languages of the text outputs, a phrase in both, and Russian's count words: what
// every writer of words shares.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mantika {

class TextSink;

enum class Language { English, Russian };

// One phrase in both languages.
struct Words {
  const char* english;
  const char* russian;
};

inline std::string Say(Language language, Words w) {
  return language == Language::Russian ? w.russian : w.english;
}

// The form of a Russian noun after the count n: 1 задание, 2 задания, 5 заданий.
inline std::string RussianCount(int n, const char* one, const char* few, const char* many) {
  const int tens = n % 100, units = n % 10;
  if (tens >= 11 && tens <= 14) return many;
  return units == 1 ? one : units >= 2 && units <= 4 ? few : many;
}

// The words with each {name} replaced by its value, which is not read for names again; a
// name without a value is left as it stands. The values as views, for the words made for every
// line of input; or as strings.
using FillView = std::pair<const char*, std::string_view>;
std::string FillWords(std::string_view text, std::span<const FillView> values);
void AppendFilledWords(TextSink& out, std::string_view text, std::span<const FillView> values);
std::string FillWords(std::string text,
                      const std::vector<std::pair<const char*, std::string>>& values);

// A "." in a decimal text or an expression (as the core writes them) given as the mark.
std::string WithMark(std::string text, char32_t mark);

// The characters of a UTF-8 text, for its column's width: every byte but continuations.
std::size_t CharacterCount(std::string_view utf8);

// Rows of cells laid out in columns, each as wide as its widest cell and two blanks apart, a
// line each.
std::string AlignedColumns(const std::vector<std::vector<std::string>>& rows,
                           const std::string& indent = "");

}  // namespace mantika
