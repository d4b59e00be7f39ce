/*
 * Splits a value's byte image into sign, exponent, fraction and integer bit, and packs them back.
 * Both directions pass through one 128-bit integer and take positions from the format's row, so
 * encoding decoded fields restores the meaningful bytes. Fields can also be built for an overflow
 * or turned into an ordered integer.
 */
#include "real_fields.h"

#include <cassert>

namespace mantika {

namespace {

// Every format fits 128 bits: sign, exponent and mantissa fields laid side by side.
using Bits = U128;

// Shifting a 128-bit value by 128 is undefined, hence the separate case.
constexpr Bits LowMask(int count) { return count == 128 ? ~Bits{0} : (Bits{1} << count) - 1; }

static_assert(8 * MaxByteSize <= 128);

}  // namespace

RealFields DecodeFields(const RealFormat& format, const ByteImage& image) {
  Bits bits = 0;
  for (int i = ByteSize(format) - 1; i >= 0; --i) bits = (bits << 8) | image[i];
  RealFields fields;
  fields.fraction = bits & LowMask(FractionBits(format));
  fields.integerBit = !HasHiddenBit(format) && ((bits >> FractionBits(format)) & 1) != 0;
  fields.exponentField =
      static_cast<std::uint32_t>((bits >> MantissaBits(format)) & LowMask(ExponentBits(format)));
  fields.sign = ((bits >> (BitCount(format) - 1)) & 1) != 0;
  return fields;
}

ByteImage EncodeFields(const RealFormat& format, const RealFields& fields) {
  // The fields are ORed together below, so an oversized one would spill into its neighbour.
  assert(fields.fraction <= LowMask(FractionBits(format)));
  assert(fields.exponentField <= static_cast<std::uint32_t>(AllOnesExponent(format)));
  assert(!(HasHiddenBit(format) && fields.integerBit));
  const Bits bits = (Bits{fields.sign} << (BitCount(format) - 1)) |
                    (Bits{fields.exponentField} << MantissaBits(format)) |
                    (Bits{MantissaField(format, fields)});
  ByteImage image{};
  for (int i = 0; i < ByteSize(format); ++i) image[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return image;
}

U128 MantissaField(const RealFormat& format, const RealFields& fields) {
  if (HasHiddenBit(format) || !fields.integerBit) return fields.fraction;
  return fields.fraction | U128{1} << FractionBits(format);
}

RealFields OverflowFields(const RealFormat& format, bool sign) {
  RealFields f;
  f.sign = sign;
  f.exponentField = static_cast<std::uint32_t>(AllOnesExponent(format));
  f.integerBit = !HasHiddenBit(format);
  // In e4m3 a zero fraction here would be the finite 256; all ones gives 0x7F, its NaN.
  if (TopExponentOf(format) == TopExponent::NanOnly) f.fraction = LowMask(FractionBits(format));
  return f;
}

OrderedKey OrderKey(RealKind kind, const RealFields& f) {
  // Quad's largest key, 2^127 - 1 for the exponent field all ones, still fits.
  static_assert(ExponentBits(Quad) + FractionBits(Quad) <= 127);
  const std::uint32_t e = f.exponentField == 0 && f.integerBit ? 1 : f.exponentField;
  // The integer bit stays out, so extended's largest denormal, 2^63 - 1, is followed by its
  // smallest normal, 2^63. Both zeros give 0.
  const OrderedKey magnitude =
      (OrderedKey{e} << FractionBits(kind)) | static_cast<OrderedKey>(f.fraction);
  return f.sign ? -magnitude : magnitude;
}

}  // namespace mantika
