// What one bit of a pattern is worth: a bit of the significand adds 2^power to the value's
// magnitude (the exponent as the pattern has it), a bit of the exponent field adds 2^j to
// the field. A NaN's or an infinity's fraction bits carry no value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "field_bits.h"
#include "json_writer.h"
#include "real_fields.h"
#include "real_format.h"

namespace mantika {

// "sign", "exponent", "integer", "fraction".
const char* BitFieldName(BitField field);

struct BitWeight {
  BitField field = BitField::Sign;
  std::optional<std::int64_t> power;  // the significand's bits of a number
  std::optional<int> fieldPower;      // the exponent field's bits
  std::optional<std::string> exact;   // 2^power in plain decimal
  bool quiet = false;                 // the bit that tells a quiet NaN from a signalling one
};

// Precondition: 0 <= bit < BitCount(kind).
BitWeight WeightOfBit(RealKind kind, const RealFields& fields, int bit);

// {"bit", "field", "power", "field_power", "exact", "quiet"}.
void WriteBitWeightJson(JsonWriter& json, int bit, const BitWeight& weight);

}  // namespace mantika
