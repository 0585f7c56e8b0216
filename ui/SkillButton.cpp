#include "SkillButton.h"

#include <qdrawutil.h>
#include <QKeyEvent>
#include <QPainter>
#include <optional>

namespace san8 {

SkillButton::SkillButton(QWidget* parent) : QToolButton(parent) {
  setCheckable(true);
  // Reached by Tab and the arrow keys; a click leaves the keyboard where it was.
  setFocusPolicy(Qt::TabFocus);
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void SkillButton::SetArrowHandler(std::function<void(form::Arrow)> handler) {
  arrowHandler_ = std::move(handler);
}

void SkillButton::nextCheckState() {
  // The editor decides, and checks the button itself.
}

void SkillButton::keyPressEvent(QKeyEvent* event) {
  const auto arrow = [&]() -> std::optional<form::Arrow> {
    switch (event->key()) {
      case Qt::Key_Left:
        return form::Arrow::Left;
      case Qt::Key_Right:
        return form::Arrow::Right;
      case Qt::Key_Up:
        return form::Arrow::Up;
      case Qt::Key_Down:
        return form::Arrow::Down;
      default:
        return std::nullopt;
    }
  }();
  if (arrow && arrowHandler_ && event->modifiers() == Qt::NoModifier) {
    arrowHandler_(*arrow);
    event->accept();
    return;
  }
  QToolButton::keyPressEvent(event);
}

void SkillButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  const QRect area = rect();
  const bool enabled = isEnabled();
  QColor text =
      colours.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
  if (isDown()) {
    qDrawShadePanel(&painter, area, colours, true, 1);
  } else if (isChecked()) {
    const QBrush fill = colours.brush(QPalette::Highlight);
    qDrawShadePanel(&painter, area, colours, false, 1, &fill);
    text = colours.color(QPalette::HighlightedText);
  } else if (underMouse() && enabled) {
    qDrawShadePanel(&painter, area, colours, false, 1);
  }
  painter.setPen(text);
  painter.setFont(font());
  painter.drawText(area.adjusted(0, isDown() ? 1 : 0, 0, isDown() ? 1 : 0), Qt::AlignCenter,
                   this->text());
  if (hasFocus()) {
    // A line of the text's colour all round: seen on the fill and on the window alike.
    painter.setPen(QPen(text, 1, Qt::DotLine));
    painter.drawRect(area.adjusted(2, 2, -3, -3));
  }
}

}  // namespace san8
