// The one decoder and encoder of a value's fields: sign, exponent field, fraction and the
// integer bit, every width and position taken from the real-type table.
#pragma once

#include <cstdint>

#include "real_format.h"

namespace mantika {

// The widest fraction, quad's 112 bits, needs 128.
using U128 = unsigned __int128;

struct RealFields {
  bool sign = false;
  std::uint32_t exponentField = 0;  // ExponentBits(kind) bits, biased
  U128 fraction = 0;                // FractionBits(kind) bits: the mantissa below the integer bit
  bool integerBit = false;          // the stored integer bit; false for single and double
  friend bool operator==(const RealFields&, const RealFields&) = default;
};

// The fields of the first ByteSize(kind) bytes of the image.
RealFields DecodeFields(const RealFormat& format, const ByteImage& image);
inline RealFields DecodeFields(RealKind kind, const ByteImage& image) {
  return DecodeFields(FormatOf(kind), image);
}

// The fields of the largest magnitude a rounding may give: infinity, for a format without one
// its NaN, and for a format of numbers alone its largest number.
RealFields OverflowFields(const RealFormat& format, bool sign);
inline RealFields OverflowFields(RealKind kind, bool sign) {
  return OverflowFields(FormatOf(kind), sign);
}

// The largest finite magnitude, with the sign: below the field of all ones, or in it for a
// format whose top binade holds numbers (all but its NaN, if it has one there).
RealFields LargestFields(const RealFormat& format, bool sign);
inline RealFields LargestFields(const RealKind& kind, bool sign) {
  return LargestFields(FormatOf(kind), sign);
}

// The format's quiet NaN with the sign where the format lets a NaN have one: the quiet bit
// alone, the all-ones pattern, or fnuz's pattern of -0. The format must have a NaN.
RealFields NanFields(const RealFormat& format, bool sign);
inline RealFields NanFields(const RealKind& kind, bool sign) {
  return NanFields(FormatOf(kind), sign);
}

// Whether the first ByteSize(kind) bytes set no bit above the pattern's (tf32's 19 bits lie
// in three bytes, e2m1's 4 in one).
bool WithinPattern(const RealFormat& format, const ByteImage& image);
inline bool WithinPattern(const RealKind& kind, const ByteImage& image) {
  return WithinPattern(FormatOf(kind), image);
}

// The image of the fields; bytes past ByteSize(kind) are 0. Every field must fit its width,
// and single and double have no stored integer bit.
ByteImage EncodeFields(const RealFormat& format, const RealFields& fields);
inline ByteImage EncodeFields(RealKind kind, const RealFields& fields) {
  return EncodeFields(FormatOf(kind), fields);
}

// The stored mantissa field, MantissaBits(kind) wide: the fraction, and for extended the
// integer bit above it.
U128 MantissaField(const RealFormat& format, const RealFields& fields);
inline U128 MantissaField(RealKind kind, const RealFields& fields) {
  return MantissaField(FormatOf(kind), fields);
}

// Finite values and infinities in order: the key grows with the value, one step from each
// value to the next. A pseudo-denormal has the key of the normal value it equals.
using OrderedKey = __int128;
OrderedKey OrderKey(RealKind kind, const RealFields& fields);

}  // namespace mantika
