// The fields of a value as the command line and the page write them, and the head of the
// JSON object of an input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json_writer.h"
#include "problem.h"
#include "real_fields.h"
#include "real_format.h"

namespace mantika {

// value in binary, `width` digits with leading zeros.
std::string BinaryText(U128 value, int width);

// The bytes as they lie in memory, least significant first: "CD CC CC 3D".
std::string MemoryOrderText(RealKind kind, const ByteImage& image);

// The bits in groups: sign, exponent, the integer bit where it is stored, fraction,
// separated by one blank.
std::string BitGroupsText(RealKind kind, const RealFields& fields);

// The fraction field in hex without blanks, as many digits as the field takes.
std::string FractionHex(RealKind kind, U128 fraction);

// A NaN's payload (the fraction bits below the quiet bit) in hex, as many digits as it takes.
std::string PayloadHex(RealKind kind, U128 payload);

// Opens the object of one input: its "input" and its "type" (null when no type was known).
void BeginInputObject(JsonWriter& json, std::string_view input, std::optional<RealKind> kind);
// Closes it with its "error": null for a value, else the problem with its code and values.
void EndInputObject(JsonWriter& json, const Problem* problem = nullptr,
                    ProblemWording wording = {});

}  // namespace mantika
