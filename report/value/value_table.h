// Every pattern of a small format in pattern order, with the columns a textbook gives: the
// exponent field e and its unbiased E, the fraction field f and the significand M, and the
// value V = M * 2^E as an exact fraction and in decimal; and the format's summary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "real_class.h"
#include "real_fields.h"
#include "real_format.h"

namespace mantika {

// The widest format a table lists: 65,536 rows.
inline constexpr int MaxTableBits = 16;

// Exact decimals in a table's text are written whole up to this many significant digits,
// beyond it cut with their exponent; the JSON has every digit.
inline constexpr int TableDigits = 60;

struct TableRow {
  ByteImage image{};
  RealFields fields;
  RealClass valueClass = RealClass::Zero;
  int unbiased = 0;  // E: the field less the bias, 1 - bias for the denormals' field 0
  // A number's: 2^E, M (f / 2^FractionBits, with the hidden 1 of a normal) and V, exact
  // decimals with "." as the point, every digit; V also as a reduced fraction ("-5/16", "3").
  std::optional<std::string> power, significand, fraction, exact;
};

struct TableSummary {
  int bias = 0;
  // The smallest denormal (none without a fraction), the smallest normal and the largest
  // finite value, as exact decimals.
  std::optional<std::string> smallestDenormal, smallestNormal, largest;
  std::int64_t finite = 0, infinite = 0, nan = 0;
  std::int64_t oneToTwo = 0;  // the patterns of the values in [1, 2)
};

struct ValueTable {
  RealKind kind = Single;
  std::vector<TableRow> rows;
  TableSummary summary;
};

// The table of a format of at most MaxTableBits bits.
ValueTable TableOf(RealKind kind);

}  // namespace mantika
