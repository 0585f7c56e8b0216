#include "CreditLabel.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

namespace san8 {

void CreditLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  // The underline takes the bottom row and the characters stand right above it; drawn by the
  // font, it would fall below the line's edge.
  QFont characters = font();
  const bool underline = characters.underline();
  characters.setUnderline(false);
  painter.setFont(characters);
  const QFontMetrics metrics(characters);
  const int bottom = height() - 1;
  painter.drawText(QPoint(0, bottom - std::max(metrics.descent(), 1)), text());
  if (underline) painter.drawLine(0, bottom, metrics.horizontalAdvance(text()) - 1, bottom);
}

}  // namespace san8
