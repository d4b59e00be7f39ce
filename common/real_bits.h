// An extended value and its 10 bytes, both ways, bit for bit.
#pragma once

#include <cstring>

#include "real_format.h"

namespace mantika {

inline ByteImage ExtendedImage(long double value) {
  ByteImage image{};
  std::memcpy(image.data(), &value, MaxByteSize);
  return image;
}

inline long double ExtendedFromImage(const ByteImage& image) {
  long double value = 0;
  std::memcpy(&value, image.data(), MaxByteSize);
  return value;
}

}  // namespace mantika
