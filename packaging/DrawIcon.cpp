// Build helper: draws the program's desktop icon, a pile of gold coins like the built-in
// 32 x 32 picture, at any size: DrawIcon <size> <icon.png>. DrawIcon --ico <icon.ico> draws the
// Windows program's icon file, every size Windows asks for in one file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>

namespace {

// The colours of the built-in picture.
const QColor kOutline(0x60, 0x30, 0x00);
const QColor kDark(0xA0, 0x68, 0x00);
const QColor kShade(0xD8, 0x98, 0x00);
const QColor kMid(0xE0, 0xA8, 0x00);
const QColor kGold(0xF8, 0xC8, 0x00);
const QColor kLight(0xFF, 0xF0, 0x80);

// One coin lying flat, seen from above at a slant: its top face centred at (x, y) with
// radius r across, and its edge below. Units are 1/256 of the picture.
void Coin(QPainter& painter, double x, double y, double r) {
  const double ry = r * 0.45;   // the face as the slant shows it
  const double edge = r * 0.2;  // the coin's thickness
  const QRectF face(x - r, y - ry, 2 * r, 2 * ry);

  QPainterPath side;
  side.moveTo(x - r, y);
  side.arcTo(face.translated(0, edge), 180, 180);
  side.lineTo(x + r, y);
  side.arcTo(face, 0, -180);
  side.closeSubpath();
  QLinearGradient sideColour(x - r, 0, x + r, 0);
  sideColour.setColorAt(0, kShade);
  sideColour.setColorAt(0.6, kMid);
  sideColour.setColorAt(1, kDark);
  painter.setBrush(sideColour);
  painter.drawPath(side);

  QLinearGradient faceColour(x - r, y - ry, x + r * 0.6, y + ry);
  faceColour.setColorAt(0, kLight);
  faceColour.setColorAt(0.45, kGold);
  faceColour.setColorAt(1, kMid);
  painter.setBrush(faceColour);
  painter.drawEllipse(face);

  // The raised rim inside the edge of the face.
  QPen rim(kShade, r * 0.06);
  painter.save();
  painter.setPen(rim);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(face.adjusted(r * 0.18, ry * 0.18, -r * 0.18, -ry * 0.18));
  painter.restore();
}

QImage Draw(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 256.0, size / 256.0);
  // Outlines no thinner than about a pixel, so small sizes keep their shapes.
  painter.setPen(
      QPen(kOutline, std::max(5.0, 256.0 / size), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

  // Back to front: a stack of three on the left, two on the right, one lying in front.
  for (int i = 0; i < 3; ++i) Coin(painter, 96, 118 - 24 * i, 74);
  for (int i = 0; i < 2; ++i) Coin(painter, 176, 158 - 24 * i, 62);
  Coin(painter, 112, 196, 70);
  painter.end();

  return image;
}

// An .ico of PNG pictures, which Windows reads from Vista on.
bool WriteIco(const char* path) {
  const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
  std::vector<QByteArray> pngs;
  for (int size : sizes) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!Draw(size).save(&buffer, "PNG")) return false;
    pngs.push_back(png);
  }
  QByteArray ico;
  const auto put16 = [&ico](int value) {
    ico.append(static_cast<char>(value & 0xFF));
    ico.append(static_cast<char>((value >> 8) & 0xFF));
  };
  const auto put32 = [&put16](int value) {
    put16(value & 0xFFFF);
    put16((value >> 16) & 0xFFFF);
  };
  const int count = static_cast<int>(pngs.size());
  put16(0);
  put16(1);  // an icon
  put16(count);
  int offset = 6 + 16 * count;
  for (int i = 0; i < count; ++i) {
    ico.append(static_cast<char>(sizes[i] >= 256 ? 0 : sizes[i]));
    ico.append(static_cast<char>(sizes[i] >= 256 ? 0 : sizes[i]));
    ico.append('\0');  // no palette
    ico.append('\0');
    put16(1);   // planes
    put16(32);  // bits per pixel
    put32(static_cast<int>(pngs[i].size()));
    put32(offset);
    offset += static_cast<int>(pngs[i].size());
  }
  for (const QByteArray& png : pngs) ico.append(png);
  QFile file(QString::fromLocal8Bit(path));
  return file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--ico") {
    if (WriteIco(argv[2])) return 0;
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <size> <icon.png> | --ico <icon.ico>\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 8 || size > 1024) {
    std::fprintf(stderr, "size %s is not between 8 and 1024\n", argv[1]);
    return 2;
  }
  const QImage image = Draw(size);
  if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
