// The bits of x87 extended values and of IEEE single and double values.
#pragma once

#include <cstdint>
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

// The 64-bit significand (bit 63 the integer bit) of a 10-byte image.
inline std::uint64_t ExtendedSignificand(const ByteImage& image) {
  std::uint64_t m = 0;
  for (int i = 7; i >= 0; --i) m = (m << 8) | image[i];
  return m;
}

inline int ExtendedExponentField(const ByteImage& image) {
  return ((image[9] & 0x7F) << 8) | image[8];
}

inline bool ImageSignBit(RealKind kind, const ByteImage& image) {
  return (image[ByteSize(kind) - 1] & 0x80) != 0;
}

}  // namespace mantika
