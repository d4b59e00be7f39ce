// An explanation as one JSON object, language-free: any face renders it in its language.
// Keys, in this order: input, type, the step keys, error.
#pragma once

#include <optional>
#include <string_view>

#include "explanation.h"
#include "json_writer.h"
#include "problem.h"
#include "value_report.h"

namespace mantika {

void WriteExplanationJson(JsonWriter& json, std::string_view input, const Explanation& x);

// The object of an input that gave no explanation: every key null but input, type (null
// when no type was known) and error, with the error's code and values after it.
void WriteExplanationErrorJson(JsonWriter& json, std::string_view input,
                               std::optional<RealKind> kind, const Problem& problem,
                               ProblemWording wording = {});

// Bytes explained (mantika explain --hex): input, type, bytes, memory_order, bits, class,
// formula, exact, error; for an input that gave no value all of them null but input, type
// (null when no type was known) and error.
void WriteBytesExplanationJson(JsonWriter& json, std::string_view input, const Inspection& in);
void WriteBytesExplanationErrorJson(JsonWriter& json, std::string_view input,
                                    std::optional<RealKind> kind, const Problem& problem,
                                    ProblemWording wording = {});

}  // namespace mantika
