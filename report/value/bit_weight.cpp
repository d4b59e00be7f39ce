/*
 * Works out what a single bit of a pattern contributes. WeightOfBit settles the sign and exponent
 * bits first, as their answer does not depend on the value's class, then parts the infinities and
 * NaNs from the rest. Members left empty do not apply to the bit; WriteBitWeightJson writes them
 * as null, so the object has the same keys for every bit.
 */
#include "bit_weight.h"

#include <array>
#include <cassert>

#include "exact_decimal.h"
#include "real_class.h"

namespace mantika {

const char* BitFieldName(BitField field) {
  static constexpr std::array<const char*, 4> Names = {"sign", "exponent", "integer", "fraction"};
  // The enumerators index Names, so its order must follow theirs; this checks only the count.
  static_assert(Names.size() == static_cast<std::size_t>(BitField::Fraction) + 1);
  return Names[static_cast<std::size_t>(field)];
}

BitWeight WeightOfBit(RealKind kind, const RealFields& fields, int bit) {
  assert(bit >= 0 && bit < BitCount(kind));
  BitWeight w;
  w.field = FieldOfBit(FormatOf(kind), bit);
  if (w.field == BitField::Sign) return w;
  if (w.field == BitField::Exponent) {
    w.fieldPower = bit - ExponentRange(FormatOf(kind)).low;
    return w;
  }
  const RealClass c = ClassOf(kind, fields);
  if (c == RealClass::Infinity || c == RealClass::QuietNaN || c == RealClass::SignallingNaN ||
      c == RealClass::PseudoInfinity || c == RealClass::PseudoNaN) {
    // A payload bit: set in a NaN's quiet bit, which is not the x87's integer bit.
    w.quiet = w.field == BitField::Fraction && bit == FractionBits(kind) - 1 &&
              TopExponentOf(kind) == TopExponent::Specials;
    return w;
  }
  // The exponent of the integer bit's place: a denormal's (and a pseudo-denormal's) is the
  // smallest normal one.
  const std::int64_t top =
      fields.exponentField == 0 ? 1 - Bias(kind) : std::int64_t{fields.exponentField} - Bias(kind);
  // For a double with exponent field 1023, top is 0 and bit 51 gives 0 - 52 + 51 = -1, a weight of
  // 0.5.
  w.power = top - FractionBits(kind) + bit;
  w.exact = ExactDecimal(1, static_cast<int>(*w.power));
  return w;
}

void WriteBitWeightJson(JsonWriter& json, int bit, const BitWeight& weight) {
  json.BeginObject();
  json.Key("bit");
  json.Integer(bit);
  json.Key("field");
  json.String(BitFieldName(weight.field));
  json.Key("power");
  if (weight.power)
    json.Integer(*weight.power);
  else
    json.Null();
  json.Key("field_power");
  if (weight.fieldPower)
    json.Integer(*weight.fieldPower);
  else
    json.Null();
  json.Key("exact");
  if (weight.exact)
    json.String(*weight.exact);
  else
    json.Null();
  json.Key("quiet");
  json.Bool(weight.quiet);
  json.EndObject();
}

}  // namespace mantika
