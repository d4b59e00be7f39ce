/*
 * Re-encodes a value of one format in another through its decoded fields, giving nothing where the
 * target cannot hold it.
 */
#include "pattern_conversion.h"

#include "binary_rounding.h"
#include "real_class.h"
#include "real_fields.h"

namespace mantika {

std::optional<ByteImage> ConvertPattern(RealKind from, const ByteImage& image, RealKind to) {
  const RealFields f = DecodeFields(from, image);
  const RealClass c = ClassOf(from, f);
  // A scale (e8m0) holds neither zero nor a negative number.
  if (!HasDenormals(to) && (f.sign || c == RealClass::Zero)) return std::nullopt;
  // The decoded magnitude is exact, so the sticky flag is false and the value is rounded once, in
  // RoundToKind.
  if (const std::optional<Magnitude> m = MagnitudeOf(from, f); m && m->m != 0) {
    return EncodeFields(to, RoundToKind(to, f.sign, BigUint(m->m), m->e, false).fields);
  }
  if (c == RealClass::Zero) return EncodeFields(to, RealFields{f.sign && HasNegativeZero(to)});
  if (c == RealClass::Infinity) return EncodeFields(to, OverflowFields(to, f.sign));
  if (!HasNan(to)) return std::nullopt;
  // Only the NaN's sign is passed on, not its fraction.
  return EncodeFields(to, NanFields(to, f.sign));
}

}  // namespace mantika
