// A value as a student writes it exactly, for the questions whose answers are too long to
// write in decimal: decimal numbers and powers of 2 or 10 joined by the four operations, in
// parentheses: "448", "2^-9", "1.75 × 2^8", "(2 − 2^-23) × 2^127", "7/4".
#pragma once

#include <optional>
#include <string_view>

#include "exact_ratio.h"

namespace mantika {

// Numbers with the mark (or an exponent: 6.1E-5), 2^N and 10^N (N a whole number, perhaps
// in parentheses), × * · and x after a blank, ÷ /, + - −, unary minus; blanks anywhere. Nothing for
// any other text (UTF-8), a division by zero, an exponent beyond ±MaxAnswerExponent, or nesting
// past MaxAnswerDepth.
std::optional<ExactRatio> ReadExactAnswer(std::string_view text, char32_t mark);
// The same with the mark, or where it does not read so with the other common one ("." or
// ","): a student at a machine set to one habit writes the other just as often.
std::optional<ExactRatio> ReadExactAnswerEitherMark(std::string_view text, char32_t mark);

inline constexpr int MaxAnswerExponent = 20000;
inline constexpr int MaxAnswerDepth = 20;

}  // namespace mantika
