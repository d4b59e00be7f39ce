// A format's table as JSON: an object a pattern, then the summary's.
#pragma once

#include "json_writer.h"
#include "value_table.h"

namespace mantika {

// The keys bytes, bits, exponent_field, unbiased, power, fraction_field, fraction_value,
// significand, ratio, exact and class (the five numbers' null for a NaN or an infinity).
void WriteTableRowJson(JsonWriter& json, const ValueTable& table, const TableRow& row);

// The keys type, bias, smallest_denormal, smallest_normal, largest, finite, infinite, nan
// and one_to_two.
void WriteTableSummaryJson(JsonWriter& json, const ValueTable& table);

}  // namespace mantika
