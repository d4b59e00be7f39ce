#include "real_fields.h"

#include <cassert>

namespace mantika {

namespace {

// Every format fits 128 bits: sign, exponent and mantissa fields laid side by side.
using Bits = unsigned __int128;

constexpr Bits LowMask(int count) { return (Bits{1} << count) - 1; }

static_assert(BitCount(Extended) <= 128);

}  // namespace

RealFields DecodeFields(RealKind kind, const ByteImage& image) {
  Bits bits = 0;
  for (int i = ByteSize(kind) - 1; i >= 0; --i) bits = (bits << 8) | image[i];
  RealFields fields;
  fields.fraction = static_cast<std::uint64_t>(bits & LowMask(FractionBits(kind)));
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

std::uint64_t MantissaField(RealKind kind, const RealFields& fields) {
  if (HasHiddenBit(kind) || !fields.integerBit) return fields.fraction;
  return fields.fraction | std::uint64_t{1} << FractionBits(kind);
}

OrderedKey OrderKey(RealKind kind, const RealFields& f) {
  const std::uint32_t e = f.exponentField == 0 && f.integerBit ? 1 : f.exponentField;
  const OrderedKey magnitude = (OrderedKey{e} << FractionBits(kind)) | f.fraction;
  return f.sign ? -magnitude : magnitude;
}

}  // namespace mantika
