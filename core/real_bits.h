// An extended value and its 10 bytes, both ways, bit for bit.
#pragma once

#include <cstring>

#include "extended_real.h"
#include "real_format.h"

namespace mantika {

// The 10 bytes as the x87 stores them: the significand, then sign and exponent, low byte first.
inline ByteImage ExtendedImage(ExtendedReal value) {
  ByteImage image{};
#if MANTIKA_SOFT_EXTENDED
  const std::uint64_t significand = value.Significand();
  for (std::size_t i = 0; i < 8; ++i) image[i] = static_cast<std::uint8_t>(significand >> (8 * i));
  image[8] = static_cast<std::uint8_t>(value.SignExponent());
  image[9] = static_cast<std::uint8_t>(value.SignExponent() >> 8);
#else
  std::memcpy(image.data(), &value, ByteSize(Extended));
#endif
  return image;
}

inline ExtendedReal ExtendedFromImage(const ByteImage& image) {
#if MANTIKA_SOFT_EXTENDED
  std::uint64_t significand = 0;
  for (std::size_t i = 0; i < 8; ++i) significand |= std::uint64_t{image[i]} << (8 * i);
  return SoftExtended::FromBits(static_cast<std::uint16_t>(image[8] | image[9] << 8), significand);
#else
  ExtendedReal value{};
  std::memcpy(&value, image.data(), ByteSize(Extended));
  return value;
#endif
}

#if MANTIKA_SOFT_EXTENDED && (defined(__x86_64__) || defined(__i386__))
// The hardware's own values, for holding the software type against them.
inline ByteImage ExtendedImage(long double value) {
  ByteImage image{};
  std::memcpy(image.data(), &value, ByteSize(Extended));
  return image;
}
#endif

}  // namespace mantika
