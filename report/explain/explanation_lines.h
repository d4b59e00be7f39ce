// An explanation as steps a student can follow, in English or Russian; the command line
// writes them numbered.
#pragma once

#include <string_view>

#include "explained_steps.h"
#include "explanation.h"
#include "json_writer.h"
#include "rounding_words.h"
#include "value_report.h"
#include "words.h"

namespace mantika {

// A decimal number to bytes, step by step; decimal fractions are written with the mark.
ExplainedSteps ExplanationSteps(std::string_view input, const Explanation& x, Language language,
                                char32_t mark);
// Bytes to their value: the fields, the formula of the class, the exact value.
ExplainedSteps BytesExplanationSteps(std::string_view input, const Inspection& in,
                                     Language language, char32_t mark);

// The title, then " 1. step" and each detail indented under its step, a line each.
void WriteNumberedSteps(TextSink& out, const ExplainedSteps& steps);

inline void WriteExplanationLines(TextSink& out, std::string_view input, const Explanation& x,
                                  Language language, char32_t mark) {
  WriteNumberedSteps(out, ExplanationSteps(input, x, language, mark));
}
inline void WriteBytesExplanationLines(TextSink& out, std::string_view input, const Inspection& in,
                                       Language language, char32_t mark) {
  WriteNumberedSteps(out, BytesExplanationSteps(input, in, language, mark));
}

}  // namespace mantika
