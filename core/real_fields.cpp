#include "real_fields.h"

#include <cassert>

namespace mantika {

namespace {

// Every format fits 128 bits: sign, exponent and mantissa fields laid side by side.
using Bits = U128;

constexpr Bits LowMask(int count) { return count == 128 ? ~Bits{0} : (Bits{1} << count) - 1; }

static_assert(8 * MaxByteSize <= 128);

}  // namespace

RealFields DecodeFields(RealKind kind, const ByteImage& image) {
  Bits bits = 0;
  for (int i = ByteSize(kind) - 1; i >= 0; --i) bits = (bits << 8) | image[i];
  RealFields fields;
  fields.fraction = bits & LowMask(FractionBits(kind));
  fields.integerBit = !HasHiddenBit(kind) && ((bits >> FractionBits(kind)) & 1) != 0;
  fields.exponentField =
      static_cast<std::uint32_t>((bits >> MantissaBits(kind)) & LowMask(ExponentBits(kind)));
  fields.sign = ((bits >> (BitCount(kind) - 1)) & 1) != 0;
  return fields;
}

ByteImage EncodeFields(RealKind kind, const RealFields& fields) {
  assert(fields.fraction <= LowMask(FractionBits(kind)));
  assert(fields.exponentField <= static_cast<std::uint32_t>(AllOnesExponent(kind)));
  assert(!(HasHiddenBit(kind) && fields.integerBit));
  const Bits bits = (Bits{fields.sign} << (BitCount(kind) - 1)) |
                    (Bits{fields.exponentField} << MantissaBits(kind)) |
                    (Bits{MantissaField(kind, fields)});
  ByteImage image{};
  for (int i = 0; i < ByteSize(kind); ++i) image[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return image;
}

U128 MantissaField(RealKind kind, const RealFields& fields) {
  if (HasHiddenBit(kind) || !fields.integerBit) return fields.fraction;
  return fields.fraction | U128{1} << FractionBits(kind);
}

RealFields OverflowFields(RealKind kind, bool sign) {
  RealFields f;
  f.sign = sign;
  f.exponentField = static_cast<std::uint32_t>(AllOnesExponent(kind));
  f.integerBit = !HasHiddenBit(kind);
  if (TopExponentOf(kind) == TopExponent::NanOnly) f.fraction = LowMask(FractionBits(kind));
  return f;
}

OrderedKey OrderKey(RealKind kind, const RealFields& f) {
  // Quad's largest key, 2^127 - 1 for the exponent field all ones, still fits.
  static_assert(ExponentBits(Quad) + FractionBits(Quad) <= 127);
  const std::uint32_t e = f.exponentField == 0 && f.integerBit ? 1 : f.exponentField;
  const OrderedKey magnitude =
      (OrderedKey{e} << FractionBits(kind)) | static_cast<OrderedKey>(f.fraction);
  return f.sign ? -magnitude : magnitude;
}

}  // namespace mantika
