// MX blocks as JSON: one object a block, its elements in an array.
#pragma once

#include "json_writer.h"
#include "mx_block.h"

namespace mantika {

// The keys block, type, block_size, round, emax, scale (its exponent, null for NaN),
// scale_bytes, scale_held, largest, elements (input, scaled, bytes, element, value, error,
// clamped), largest_error and mean_error; every digit.
void WriteBlockJson(JsonWriter& json, const MxQuantization& q, std::size_t index);

}  // namespace mantika
