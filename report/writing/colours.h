// The standard colours the panel uses, with their exact RGB values.
#pragma once

#include <cstdint>

namespace mantika {

struct Colour {
  std::uint8_t red, green, blue;
  friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour clGreen{0, 128, 0};
inline constexpr Colour clGray{128, 128, 128};
inline constexpr Colour clRed{255, 0, 0};
inline constexpr Colour clBlack{0, 0, 0};
inline constexpr Colour clBlue{0, 0, 255};
inline constexpr Colour clMaroon{128, 0, 0};

}  // namespace mantika
