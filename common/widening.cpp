#include "widening.h"

#include <cstring>

#include "errors.h"
#include "real_bits.h"
#include "real_fields.h"

namespace mantika {

ByteImage WidenImage(RealKind kind, const ByteImage& image) {
  if (kind == Extended) return image;
  if (IsSignallingNaN(kind, DecodeFields(kind, image))) throw EInvalidOp();
  if (kind == Single) {
    float value;
    std::memcpy(&value, image.data(), sizeof value);
    return ExtendedImage(static_cast<long double>(value));
  }
  double value;
  std::memcpy(&value, image.data(), sizeof value);
  return ExtendedImage(static_cast<long double>(value));
}

ByteImage NarrowToImage(RealKind kind, long double value) {
  ByteImage image{};
  if (kind == Single) {
    const float rounded = static_cast<float>(value);
    std::memcpy(image.data(), &rounded, sizeof rounded);
  } else if (kind == Double) {
    const double rounded = static_cast<double>(value);
    std::memcpy(image.data(), &rounded, sizeof rounded);
  } else {
    image = ExtendedImage(value);
  }
  return image;
}

}  // namespace mantika
