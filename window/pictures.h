// The 20 x 20 pictures of the speed buttons and the window icon: a maroon diagonal arrow
// with "10" and "16" in black in two corners, on a transparent background.
#pragma once

#include <QPixmap>

namespace mantika {

// Decimal to hex: the arrow points down to the left; "10" upper left, "16" lower right.
QPixmap DecimalToHexPicture();
// Hex to decimal: the arrow points up to the left; "10" upper right, "16" lower left.
QPixmap HexToDecimalPicture();

}  // namespace mantika
