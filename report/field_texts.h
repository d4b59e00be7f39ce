// The fields of a value as the command line and the page write them.
#pragma once

#include <cstdint>
#include <string>

#include "real_fields.h"
#include "real_format.h"

namespace mantika {

// The bytes as they lie in memory, least significant first: "CD CC CC 3D".
std::string MemoryOrderText(RealKind kind, const ByteImage& image);

// The bits in groups: sign, exponent, the integer bit where it is stored, fraction,
// separated by one blank.
std::string BitGroupsText(RealKind kind, const RealFields& fields);

// The fraction field in hex without blanks, as many digits as the field takes.
std::string FractionHex(RealKind kind, std::uint64_t fraction);

// A NaN's payload (the fraction bits below the quiet bit) in hex, as many digits as it takes.
std::string PayloadHex(RealKind kind, std::uint64_t payload);

}  // namespace mantika
