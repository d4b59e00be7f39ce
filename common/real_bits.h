// An extended value and its 10 bytes, both ways, bit for bit.
#pragma once

#include <cstring>

#include "extended_real.h"
#include "real_format.h"

namespace mantika {

// Both types lay out their 10 bytes alike: the significand, then sign and exponent.
inline ByteImage ExtendedImage(ExtendedReal value) {
  ByteImage image{};
  std::memcpy(image.data(), &value, MaxByteSize);
  return image;
}

inline ExtendedReal ExtendedFromImage(const ByteImage& image) {
  ExtendedReal value{};
  std::memcpy(&value, image.data(), MaxByteSize);
  return value;
}

#if MANTIKA_SOFT_EXTENDED && (defined(__x86_64__) || defined(__i386__))
// The hardware's own values, for holding the software type against them.
inline ByteImage ExtendedImage(long double value) {
  ByteImage image{};
  std::memcpy(image.data(), &value, MaxByteSize);
  return image;
}
#endif

}  // namespace mantika
