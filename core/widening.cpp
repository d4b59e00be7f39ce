/*
 * Carries values between byte images and extended by copying the bytes to or from a float or
 * double around the conversion; an overflow shows as an infinity after rounding.
 */
#include "widening.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include "errors.h"
#include "real_bits.h"
#include "real_class.h"
#include "real_fields.h"

namespace mantika {

ByteImage WidenImage(RealKind kind, const ByteImage& image) {
  assert(IsX87(kind));
  if (kind == Extended) return image;
  // Tested on the image's own bits, before a conversion could make the NaN quiet.
  if (ClassOf(kind, DecodeFields(kind, image)) == RealClass::SignallingNaN) throw EInvalidOp();
  if (kind == Single) {
    float value;
    std::memcpy(&value, image.data(), sizeof value);
    return ExtendedImage(ExtendedFromFloat(value));
  }
  double value;
  std::memcpy(&value, image.data(), sizeof value);
  return ExtendedImage(ExtendedFromDouble(value));
}

ByteImage NarrowToImage(RealKind kind, ExtendedReal value) {
  assert(IsX87(kind));
  // Zeroed first, so the bytes past a single's 4 or a double's 8 stay zero.
  ByteImage image{};
  if (kind == Single) {
    const float rounded = ToSingle(value);
    std::memcpy(image.data(), &rounded, sizeof rounded);
  } else if (kind == Double) {
    const double rounded = ToDouble(value);
    std::memcpy(image.data(), &rounded, sizeof rounded);
  } else {
    image = ExtendedImage(value);
  }
  return image;
}

bool OverflowsKind(RealKind kind, ExtendedReal value) {
  assert(IsX87(kind));
  // An infinity passed in is no overflow, while 1e39 as single is one; a NaN gives false.
  if (IsInfinite(value)) return false;
  if (kind == Single) return std::isinf(ToSingle(value));
  if (kind == Double) return std::isinf(ToDouble(value));
  return false;
}

}  // namespace mantika
