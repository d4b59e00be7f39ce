/*
 * Casts a bit pattern by decoding it, rounding a nonzero number once through RoundToKind, and
 * setting the fields directly for zeros, infinities and NaNs.
 */
#include "pattern_conversion.h"

#include "binary_rounding.h"
#include "real_class.h"
#include "real_fields.h"

namespace mantika {

ByteImage ConvertPattern(RealKind from, const ByteImage& image, RealKind to) {
  const RealFields f = DecodeFields(from, image);
  const RealClass c = ClassOf(from, f);
  // Zeros have a magnitude too, but go to the Zero case below, which keeps their sign without
  // rounding.
  if (const std::optional<Magnitude> m = MagnitudeOf(from, f); m && m->m != 0) {
    return EncodeFields(to, RoundToKind(to, f.sign, BigUint(m->m), m->e, false).fields);
  }
  RealFields out;
  out.sign = f.sign;
  if (c == RealClass::Zero) return EncodeFields(to, out);
  const bool hasInfinity = TopExponentOf(to) == TopExponent::Specials;
  if (!hasInfinity) return EncodeFields(to, OverflowFields(to, f.sign));
  out.exponentField = static_cast<std::uint32_t>(AllOnesExponent(to));
  out.integerBit = !HasHiddenBit(to);
  // Unnormals and the other patterns without a magnitude arrive here along with the NaNs.
  if (c != RealClass::Infinity) out.fraction = QuietBit(to);
  return EncodeFields(to, out);
}

}  // namespace mantika
