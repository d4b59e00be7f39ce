#include "widening.h"

#include <cmath>
#include <cstring>

#include "errors.h"
#include "real_bits.h"
#include "real_class.h"
#include "real_fields.h"

namespace mantika {

ByteImage WidenImage(RealKind kind, const ByteImage& image) {
  if (kind == Extended) return image;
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
  if (IsInfinite(value)) return false;
  switch (kind) {
    case Single:
      return std::isinf(ToSingle(value));
    case Double:
      return std::isinf(ToDouble(value));
    case Extended:
      break;
  }
  return false;
}

}  // namespace mantika
