/*
 * A byte image is read as one number of up to 128 bits, low byte first, and split into fraction,
 * integer bit, exponent and sign; encoding lays the same fields side by side again. The fields for
 * overflow, the largest number and the NaN are chosen by what the format keeps under its top
 * exponent. OrderKey turns fields into a signed integer for comparing.
 */
#include "real_fields.h"

#include <cassert>

namespace mantika {

namespace {

// Every format fits 128 bits: sign, exponent and mantissa fields laid side by side.
using Bits = U128;

// A shift by all 128 bits is undefined, so the full mask is a case of its own.
constexpr Bits LowMask(int count) { return count == 128 ? ~Bits{0} : (Bits{1} << count) - 1; }

static_assert(8 * MaxByteSize <= 128);

}  // namespace

RealFields DecodeFields(const RealFormat& format, const ByteImage& image) {
  Bits bits = 0;
  for (int i = ByteSize(format) - 1; i >= 0; --i) bits = (bits << 8) | image[i];
  // Bits above the format's own are dropped without notice; WithinPattern is the test for them.
  bits &= LowMask(BitCount(format));
  RealFields fields;
  fields.fraction = bits & LowMask(FractionBits(format));
  // The integer bit stands right above the fraction and is part of the mantissa field, so the
  // exponent starts at MantissaBits in both layouts.
  fields.integerBit = !HasHiddenBit(format) && ((bits >> FractionBits(format)) & 1) != 0;
  fields.exponentField =
      static_cast<std::uint32_t>((bits >> MantissaBits(format)) & LowMask(ExponentBits(format)));
  fields.sign = HasSignBit(format) && ((bits >> (BitCount(format) - 1)) & 1) != 0;
  return fields;
}

bool WithinPattern(const RealFormat& format, const ByteImage& image) {
  // A 6-bit format in one byte has 2 spare bits, and byte >> 6 must be 0.
  const int spare = 8 * ByteSize(format) - BitCount(format);
  return (image[ByteSize(format) - 1] >> (8 - spare)) == 0 || spare == 0;
}

ByteImage EncodeFields(const RealFormat& format, const RealFields& fields) {
  // A field too wide would run into its neighbour when they are joined below.
  assert(fields.fraction <= LowMask(FractionBits(format)));
  assert(fields.exponentField <= static_cast<std::uint32_t>(AllOnesExponent(format)));
  assert(!(HasHiddenBit(format) && fields.integerBit));
  assert(HasSignBit(format) || !fields.sign);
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
  switch (TopExponentOf(format)) {
    case TopExponent::Specials:
      break;
    case TopExponent::NanOnly:
      f.fraction = LowMask(FractionBits(format));
      break;
    case TopExponent::UnsignedZero:
      return NanFields(format, sign);
    case TopExponent::Numbers:
      return LargestFields(format, sign);
  }
  return f;
}

RealFields LargestFields(const RealFormat& format, bool sign) {
  const U128 allFraction = LowMask(FractionBits(format));
  const auto allOnes = static_cast<std::uint32_t>(AllOnesExponent(format));
  const bool integerBit = !HasHiddenBit(format);
  switch (TopExponentOf(format)) {
    case TopExponent::Specials:
      // The top exponent is taken by infinities and NaNs, so the largest number lies one exponent
      // lower.
      return RealFields{sign, allOnes - 1, allFraction, integerBit};
    case TopExponent::NanOnly:
      // The NaN is the all-ones fraction in the top binade; with no fraction, the whole binade.
      if (FractionBits(format) == 0) return RealFields{sign, allOnes - 1, 0, integerBit};
      return RealFields{sign, allOnes, allFraction - 1, integerBit};
    case TopExponent::UnsignedZero:
    case TopExponent::Numbers:
      break;
  }
  return RealFields{sign, allOnes, allFraction, integerBit};
}

RealFields NanFields(const RealFormat& format, bool sign) {
  const auto allOnes = static_cast<std::uint32_t>(AllOnesExponent(format));
  switch (TopExponentOf(format)) {
    case TopExponent::Specials:
      return RealFields{sign, allOnes, U128{1} << (FractionBits(format) - 1),
                        !HasHiddenBit(format)};
    case TopExponent::NanOnly:
      // A format without a sign bit drops the sign, which the assertion in EncodeFields would
      // reject.
      return RealFields{sign && HasSignBit(format), allOnes, LowMask(FractionBits(format)),
                        !HasHiddenBit(format)};
    case TopExponent::UnsignedZero:
      // The one NaN has the pattern of -0, so the sign asked for does not count.
      return RealFields{true, 0, 0, false};
    case TopExponent::Numbers:
      break;
  }
  assert(!"a format of numbers alone has no NaN");
  return {};
}

OrderedKey OrderKey(RealKind kind, const RealFields& f) {
  // Quad's largest key, 2^127 - 1 for the exponent field all ones, still fits.
  static_assert(ExponentBits(Quad) + FractionBits(Quad) <= 127);
  // A pseudo-denormal has the value of the normal with exponent field 1 and gets the same key.
  const std::uint32_t e = f.exponentField == 0 && f.integerBit ? 1 : f.exponentField;
  // With the exponent above the fraction, neighbouring numbers differ by 1: in single, 1.0 has 127
  // * 2^23 = 1065353216 and the next number 1065353217. Both zeros have key 0.
  const OrderedKey magnitude =
      (OrderedKey{e} << FractionBits(kind)) | static_cast<OrderedKey>(f.fraction);
  return f.sign ? -magnitude : magnitude;
}

}  // namespace mantika
