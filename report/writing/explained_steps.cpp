/*
 * Gives each step topic its fixed code and its name in two languages, from one table indexed by
 * the enum's value. The rows must therefore stay in StepTopic's order. The table's size is taken
 * from Result, so Result has to remain the last topic.
 */
#include "explained_steps.h"

#include <array>

namespace mantika {

namespace {

// Codes differ from row to row, but names may repeat: "beyond" and "integer" are both "the integer
// part". Only the code tells topics apart.
struct TopicRow {
  const char* code;
  Words name;  // the step's name where a check points at it
};

// In StepTopic's order.
constexpr std::array<TopicRow, static_cast<std::size_t>(StepTopic::Result) + 1> Topics = {{
    {"sign", {"the sign", "знак"}},
    {"beyond", {"the integer part", "целая часть"}},
    {"integer", {"the integer part", "целая часть"}},
    {"fraction", {"the fraction part", "дробная часть"}},
    {"zero", {"normalising", "нормализация"}},
    {"normalised", {"normalising", "нормализация"}},
    {"exponent", {"the exponent field", "поле порядка"}},
    {"rounding", {"the rounding", "округление"}},
    {"fields", {"the fields", "поля"}},
    {"bytes", {"the bytes", "байты"}},
    {"window", {"the bytes", "байты"}},
    {"bits", {"the bits", "биты"}},
    {"field_values", {"the fields' values", "значения полей"}},
    {"class", {"the class", "класс"}},
    {"exact", {"the exact value", "точное значение"}},
    {"operand", {"the numbers as stored", "числа, как они записаны"}},
    {"operation", {"the operation's rounding", "округление операции"}},
    {"result", {"the result", "результат"}},
}};

}  // namespace

// The pointer is to a string literal, so it stays valid for the whole run.
const char* StepTopicCode(StepTopic topic) { return Topics[static_cast<std::size_t>(topic)].code; }

std::string StepTopicWords(StepTopic topic, Language language) {
  return Say(language, Topics[static_cast<std::size_t>(topic)].name);
}

}  // namespace mantika
