// Writes the program's icon in the forms a desktop looks for, from the window's own picture:
// an SVG with one square a pixel, and PNGs scaled by whole numbers without smoothing (the
// smallest shrunk smoothly), 192 and 512 for the page.   make_icons DIR
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include "components.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QImage picture = mantika::ToQPixmap(mantika::DecimalToHexPicture())
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
  QDir dir(QString::fromLocal8Bit(argv[1]));
  dir.mkpath(QStringLiteral("."));

  QFile svg(dir.filePath(QStringLiteral("mantika.svg")));
  if (!svg.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
  QTextStream out(&svg);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << picture.width() << "\" height=\""
      << picture.height() << "\" viewBox=\"0 0 " << picture.width() << ' ' << picture.height()
      << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (c.alpha() == 0) continue;
      out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"1\" height=\"1\" fill=\""
          << c.name() << "\"/>\n";
    }
  }
  out << "</svg>\n";

  for (int size : {16, 24, 32, 48, 64, 128, 192, 256, 512}) {
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    const int scale = size / picture.width();
    const QImage scaled =
        scale > 0 ? picture.scaled(picture.size() * scale)
                  : picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&icon);
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    painter.end();
    if (!icon.save(dir.filePath(QStringLiteral("%1.png").arg(size)))) return 1;
  }

  // The Windows icon: an .ico holding four of the PNGs as they stand (Windows Vista and later
  // read PNG entries), for the window programs' resources.
  const int icoSizes[] = {16, 32, 48, 256};
  QByteArray pngs[4];
  for (int i = 0; i < 4; ++i) {
    QFile png(dir.filePath(QStringLiteral("%1.png").arg(icoSizes[i])));
    if (!png.open(QIODevice::ReadOnly)) return 1;
    pngs[i] = png.readAll();
  }
  QByteArray ico;
  auto put16 = [&ico](int v) { ico.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  auto put32 = [&](qint64 v) {
    put16(int(v & 0xFFFF));
    put16(int((v >> 16) & 0xFFFF));
  };
  put16(0);  // reserved
  put16(1);  // an icon
  put16(4);
  qint64 offset = 6 + 16 * 4;
  for (int i = 0; i < 4; ++i) {
    ico.append(char(icoSizes[i] & 0xFF)).append(char(icoSizes[i] & 0xFF));  // 256 is written 0
    ico.append(char(0)).append(char(0));                                    // no palette, reserved
    put16(1);                                                               // planes
    put16(32);                                                              // bits a pixel
    put32(pngs[i].size());
    put32(offset);
    offset += pngs[i].size();
  }
  for (const QByteArray& png : pngs) ico.append(png);
  QFile icoFile(dir.filePath(QStringLiteral("mantika.ico")));
  if (!icoFile.open(QIODevice::WriteOnly) || icoFile.write(ico) != ico.size()) return 1;
  return 0;
}
