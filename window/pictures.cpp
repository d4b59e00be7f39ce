/*
 * Turns two small drawings, written as rows of characters, into pixel colours on request. Both are
 * compile-time constants handed out by reference, so callers share them and own nothing. The
 * window layer asks for one position after another and builds its own bitmap from the answers.
 */
#include "pictures.h"

#include <cassert>

namespace mantika {

std::optional<Colour> Picture::Pixel(int x, int y) const {
  assert(x >= 0 && x < Side && y >= 0 && y < Side);
  // The row comes first: in DecimalToHex, Pixel(16, 1) reads character 16 of the second row, an m,
  // and gives maroon. Each row must have 20 characters, as the assert checks only x and y.
  switch (rows[y][x]) {
    case 'k':
      return clBlack;
    case 'm':
      return clMaroon;
    default:
      return std::nullopt;
  }
}

namespace {

// The arrow 2 pixels wide from corner to corner with a filled head, the digits 3 x 5 pixels.
constexpr Picture DecimalToHex{{
    "....................", "..k..kkk........m...", ".kk..k.k.......mmm..", "..k..k.k......mmm...",
    "..k..k.k.....mmm....", ".kkk.kkk....mmm.....", "...........mmm......", "..........mmm.......",
    ".........mmm........", "........mmm.........", "...m...mmm..........", "...mm.mmm...........",
    "...mmmmm............", "...mmmm.............", "...mmmmm.....k..kkk.", "...mmmmmm...kk..k...",
    "...mmmmmmm...k..kkk.", ".............k..k.k.", "............kkk.kkk.", "....................",
}};

constexpr Picture HexToDecimal{{
    "....................", ".............k..kkk.", "...m........kk..k.k.", "..mmmmmmmm...k..k.k.",
    "...mmmmmm....k..k.k.", "...mmmmm....kkk.kkk.", "...mmmmm............", "...mmmmmm...........",
    "...mm..mmm..........", "...m....mmm.........", ".........mmm........", "..........mmm.......",
    "...........mmm......", "............mmm.....", "..k..kkk.....mmm....", ".kk..k........mmm...",
    "..k..kkk.......mm...", "..k..k.k............", ".kkk.kkk............", "....................",
}};

}  // namespace

const Picture& DecimalToHexPicture() { return DecimalToHex; }
const Picture& HexToDecimalPicture() { return HexToDecimal; }

}  // namespace mantika
