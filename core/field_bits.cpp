/*
 * Turns a format's bit counts into positions within its pattern and compares two patterns bit by
 * bit. The layout from the top down is sign, exponent, integer bit where it is stored, then
 * fraction, and a range includes both its ends. DifferingSpan is built on DifferingRuns.
 */
#include "field_bits.h"

#include <cassert>

namespace mantika {

BitField FieldOfBit(const RealFormat& format, int bit) {
  assert(bit >= 0 && bit < BitCount(format));
  // Tested from the top down, so each later test relies on the earlier ones having failed.
  if (bit == BitCount(format) - 1) return BitField::Sign;
  if (bit >= MantissaBits(format)) return BitField::Exponent;
  return bit >= FractionBits(format) ? BitField::Integer : BitField::Fraction;
}

BitRange SignRange(const RealFormat& format) {
  return {BitCount(format) - 1, BitCount(format) - 1};
}
BitRange ExponentRange(const RealFormat& format) {
  return {MantissaBits(format) + ExponentBits(format) - 1, MantissaBits(format)};
}
BitRange IntegerBitRange(const RealFormat& format) {
  assert(!HasHiddenBit(format));
  return {FractionBits(format), FractionBits(format)};
}
BitRange FractionRange(const RealFormat& format) { return {FractionBits(format) - 1, 0}; }
BitRange SignificandRange(const RealFormat& format) { return {MantissaBits(format) - 1, 0}; }
BitRange AllButSign(const RealFormat& format) { return {BitCount(format) - 2, 0}; }
BitRange WholePattern(const RealFormat& format) { return {BitCount(format) - 1, 0}; }

std::vector<BitRange> DifferingRuns(const RealFormat& format, const ByteImage& a,
                                    const ByteImage& b) {
  std::vector<BitRange> runs;
  for (int n = BitCount(format) - 1; n >= 0; --n) {
    if (PatternBit(a, n) == PatternBit(b, n)) continue;
    // Extends a run only when the bit just above also differed: differences at bits 7, 6 and 3
    // give the runs 7 to 6 and 3 to 3, from which DifferingSpan makes 7 to 3.
    if (!runs.empty() && runs.back().low == n + 1) {
      runs.back().low = n;
    } else {
      runs.push_back({n, n});
    }
  }
  return runs;
}

std::optional<BitRange> DifferingSpan(const RealFormat& format, const ByteImage& a,
                                      const ByteImage& b) {
  const std::vector<BitRange> runs = DifferingRuns(format, a, b);
  if (runs.empty()) return std::nullopt;
  return BitRange{runs.front().high, runs.back().low};
}

}  // namespace mantika
