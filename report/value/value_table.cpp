/*
 * Lists every bit pattern of a small real type in ascending order, one row each, and sums them up.
 * Each pattern is split into fields and classed, and a finite one also gets its value as exact
 * texts. The counts grow in the same pass, each row adding to one of finite, infinite or nan, and
 * the landmark values are looked up at the end.
 */
#include "value_table.h"

#include <cassert>

#include "exact_decimal.h"
#include "landmark_values.h"
#include "rounding.h"

namespace mantika {

namespace {

// m * 2^e, every digit; -0 keeps its sign, as inspect writes it.
std::string Decimal(bool negative, U128 m, int e) {
  return (negative ? "-" : "") + ExactDecimal(m, e);
}

// m * 2^e as a reduced fraction: a whole number, or an odd numerator over a power of two.
std::string Fraction(bool negative, U128 m, int e) {
  if (m == 0) return negative ? "-0" : "0";
  // 12 * 2^-4 goes to 6 * 2^-3 and 3 * 2^-2, giving "3/4"; 12 * 2^-1 stops at 6 * 2^0, a whole
  // number that may stay even.
  while (e < 0 && (m & 1) == 0) {
    m >>= 1;
    ++e;
  }
  const std::string sign = negative ? "-" : "";
  if (e >= 0) return sign + ExactDecimal(m, e);
  return sign + ExactDecimal(m, 0) + "/" + ExactDecimal(U128{1}, -e);
}

// A code that the type's list lacks gives nothing. One that is found must name a finite, positive
// value, as the magnitude is dereferenced unchecked and written without a sign.
std::optional<std::string> LandmarkExact(RealKind kind, const char* code) {
  for (const LandmarkValue& v : LandmarkValues(kind)) {
    if (std::string(v.code) != code) continue;
    const Magnitude m = *MagnitudeOf(kind, v.fields);
    return Decimal(false, m.m, m.e);
  }
  return std::nullopt;
}

}  // namespace

ValueTable TableOf(RealKind kind) {
  assert(BitCount(kind) <= MaxTableBits);
  ValueTable table;
  table.kind = kind;
  const int fractionBits = FractionBits(kind);
  // The shift needs fewer than 32 bits, which the assert above has to ensure.
  const std::uint32_t count = std::uint32_t{1} << BitCount(kind);
  table.rows.reserve(count);
  TableSummary& s = table.summary;
  for (std::uint32_t p = 0; p < count; ++p) {
    TableRow row;
    // The lowest byte goes first: 0x1234 gives image[0] = 0x34 and image[1] = 0x12.
    for (int i = 0; i < ByteSize(kind); ++i) row.image[i] = static_cast<std::uint8_t>(p >> (8 * i));
    row.fields = DecodeFields(kind, row.image);
    row.valueClass = ClassOf(kind, row.fields);
    // With denormals, exponent field 0 shares the exponent of field 1; without them it is an
    // ordinary exponent.
    const bool denormalField = row.fields.exponentField == 0 && HasDenormals(kind);
    row.unbiased = (denormalField ? 1 : static_cast<int>(row.fields.exponentField)) - Bias(kind);
    if (const std::optional<Magnitude> m = MagnitudeOf(kind, row.fields)) {
      const bool sign = row.fields.sign;
      row.power = Decimal(false, 1, row.unbiased);
      // Power and significand are unsigned factors; only the fraction and the exact value carry
      // the sign. With 3 fraction bits, m = 12 gives the significand 1.5.
      row.significand = Decimal(false, m->m, -fractionBits);
      row.fraction = Fraction(sign, m->m, m->e);
      row.exact = Decimal(sign, m->m, m->e);
      ++s.finite;
      // 1 <= V < 2: the leading bit of m * 2^e at 2^0 (a denormal too, with a bias given).
      if (!sign && m->m != 0 && BitLength(m->m) - 1 + m->e == 0) ++s.oneToTwo;
    } else if (row.valueClass == RealClass::Infinity) {
      ++s.infinite;
    } else {
      ++s.nan;
    }
    table.rows.push_back(std::move(row));
  }
  s.bias = Bias(kind);
  s.smallestDenormal = LandmarkExact(kind, "smallest_denormal");
  s.smallestNormal = LandmarkExact(kind, "smallest_normal");
  s.largest = LandmarkExact(kind, "largest");
  return table;
}

}  // namespace mantika
