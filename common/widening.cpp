/*
 * Moves reals between their byte images and extended: WidenImage loads the bytes into a native
 * float or double and converts that up, while NarrowToImage rounds first and then stores the
 * bytes.
 */
#include "widening.h"

#include <cstring>

#include "errors.h"
#include "real_bits.h"
#include "real_fields.h"

namespace mantika {

ByteImage WidenImage(RealKind kind, const ByteImage& image) {
  if (kind == Extended) return image;
  // Tested on the decoded fields, before a native conversion could quiet the NaN and hide it.
  if (IsSignallingNaN(kind, DecodeFields(kind, image))) throw EInvalidOp();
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
  // Zeroed first, so the bytes behind a single or double stay 0.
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

}  // namespace mantika
