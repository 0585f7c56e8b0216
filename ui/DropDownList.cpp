#include "DropDownList.h"

#include <QWheelEvent>

#include "FixedHeightItemDelegate.h"

namespace san8 {

DropDownList::DropDownList(int itemHeight, QWidget* parent)
    : QComboBox(parent), itemHeight_(itemHeight) {
  setEditable(false);
  // Taken by a click or the Tab key, never by the wheel alone.
  setFocusPolicy(Qt::StrongFocus);
}

void DropDownList::showPopup() {
  if (!delegateSet_) {
    setItemDelegate(new FixedHeightItemDelegate(itemHeight_, this));
    delegateSet_ = true;
  }
  QComboBox::showPopup();
}

void DropDownList::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

}  // namespace san8
