// Build helper: turns the built-in program icon into the PNG that the desktop entry names.
#include <cstdio>

#include <QImage>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <icon.xpm> <icon.png>\n", argv[0]);
    return 2;
  }
  QImage image(QString::fromLocal8Bit(argv[1]));
  if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "cannot turn %s into %s\n", argv[1], argv[2]);
    return 1;
  }
  return 0;
}
