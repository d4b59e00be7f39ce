// Where each field of a format lies in its pattern, and where two patterns differ: the bits a
// step, a mistake or a bit's weight speaks of, all from the format's row.
#pragma once

#include <optional>
#include <vector>

#include "real_format.h"

namespace mantika {

// Bits high to low, numbered from 0 for the least significant bit of the pattern.
struct BitRange {
  int high = 0;
  int low = 0;
  friend bool operator==(const BitRange&, const BitRange&) = default;
};

// The field a bit of the pattern belongs to.
enum class BitField { Sign, Exponent, Integer, Fraction };
BitField FieldOfBit(const RealFormat& format, int bit);

BitRange SignRange(const RealFormat& format);
BitRange ExponentRange(const RealFormat& format);
// The stored integer bit; only for a format that stores it.
BitRange IntegerBitRange(const RealFormat& format);
BitRange FractionRange(const RealFormat& format);
// The significand's stored bits: the fraction, and the integer bit where it is stored.
BitRange SignificandRange(const RealFormat& format);
BitRange AllButSign(const RealFormat& format);
BitRange WholePattern(const RealFormat& format);

// Bit n of a pattern (byte n / 8 holds bits 8(n / 8) to 8(n / 8) + 7).
constexpr bool PatternBit(const ByteImage& image, int n) {
  return ((image[static_cast<std::size_t>(n / 8)] >> (n % 8)) & 1) != 0;
}

// The runs of bits where two patterns differ, high to low; none when they are equal.
std::vector<BitRange> DifferingRuns(const RealFormat& format, const ByteImage& a,
                                    const ByteImage& b);
// From the highest to the lowest bit where they differ; nothing when they are equal.
std::optional<BitRange> DifferingSpan(const RealFormat& format, const ByteImage& a,
                                      const ByteImage& b);

}  // namespace mantika
