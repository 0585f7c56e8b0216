#include "DropDownList.h"

#include "FixedHeightItemDelegate.h"

namespace san8 {

DropDownList::DropDownList(int itemHeight, QWidget* parent)
    : QComboBox(parent), itemHeight_(itemHeight) {
  setEditable(false);
}

void DropDownList::showPopup() {
  if (!delegateSet_) {
    setItemDelegate(new FixedHeightItemDelegate(itemHeight_, this));
    delegateSet_ = true;
  }
  QComboBox::showPopup();
}

}  // namespace san8
