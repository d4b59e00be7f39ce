// The 20 x 20 pictures of the speed buttons and the window icon: a maroon diagonal arrow
// with "10" and "16" in black in two corners, on a transparent background. Pixels of three
// of the 16 standard colours, each window layer making its own bitmap of them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "colours.h"

namespace mantika {

struct Picture {
  static constexpr int Side = 20;
  // A row a text: '.' transparent, 'k' black, 'm' maroon.
  std::array<std::string_view, Side> rows;
  // The pixel's colour, or nothing where the picture is transparent.
  std::optional<Colour> Pixel(int x, int y) const;
};

// Decimal to hex: the arrow points down to the left; "10" upper left, "16" lower right.
const Picture& DecimalToHexPicture();
// Hex to decimal: the arrow points up to the left; "10" upper right, "16" lower left.
const Picture& HexToDecimalPicture();

}  // namespace mantika
