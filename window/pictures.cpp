/*
 * Draws the two arrow pictures in memory, without image files. Each starts as a transparent square
 * and gets its arrow first and its numbers after, so the digits stay on top where they meet the
 * arrow.
 */
#include "pictures.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace mantika {

namespace {

constexpr int Side = 20;
const QColor Maroon(128, 0, 0);

// Digits of 3 x 5 pixels, row by row.
const char* Glyph(char digit) {
  // The numbers drawn hold only 0, 1 and 6; any other character would come out as a 6.
  switch (digit) {
    case '0':
      return "###"
             "#.#"
             "#.#"
             "#.#"
             "###";
    case '1':
      return ".#."
             "##."
             ".#."
             ".#."
             "###";
    default:  // '6'
      return "###"
             "#.."
             "###"
             "#.#"
             "###";
  }
}

void DrawNumber(QImage& image, const char* number, int left, int top) {
  // Digits start 4 pixels apart, 3 for the glyph and 1 for the gap: "16" from column 12 fills
  // columns 12 to 14 and 16 to 18, inside the 20.
  for (int d = 0; number[d] != '\0'; ++d) {
    const char* glyph = Glyph(number[d]);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 3; ++x) {
        if (glyph[y * 3 + x] == '#') image.setPixelColor(left + d * 4 + x, top + y, Qt::black);
      }
    }
  }
}

// An arrow from one corner to the opposite one, its head at `tip`.
void DrawArrow(QImage& image, QPoint tail, QPoint tip, QPoint headSide1, QPoint headSide2) {
  QPainter painter(&image);
  painter.setPen(QPen(Maroon, 2, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(tail, tip);
  painter.setPen(QPen(Maroon, 1));
  painter.setBrush(Maroon);
  painter.drawPolygon(QPolygon({tip, headSide1, headSide2}));
}

QImage Blank() {
  QImage image(Side, Side, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so the fill is needed.
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

QPixmap DecimalToHexPicture() {
  QImage image = Blank();
  // The head is a right-angled triangle with its corner at the tip (3, 16) and legs of 6 pixels,
  // so it points along the diagonal.
  DrawArrow(image, {17, 2}, {3, 16}, {3, 10}, {9, 16});
  DrawNumber(image, "10", 1, 1);
  DrawNumber(image, "16", 12, 14);
  return QPixmap::fromImage(image);
}

QPixmap HexToDecimalPicture() {
  QImage image = Blank();
  DrawArrow(image, {17, 17}, {3, 3}, {3, 9}, {9, 3});
  DrawNumber(image, "10", 12, 1);
  DrawNumber(image, "16", 1, 14);
  return QPixmap::fromImage(image);
}

}  // namespace mantika
