#pragma once

#include <QComboBox>

class QWheelEvent;

namespace san8 {

// A drop-down list of fixed items whose opened list shows each item at a fixed height.
// The item delegate is set when the list first opens: setting it earlier makes Qt build
// the popup of every list at start-up, which the window never needs until it is opened.
//
// The mouse wheel changes the chosen item only while the list has the keyboard focus: a player
// scrolling with the pointer resting over the panel does not mean to edit a character.
class DropDownList : public QComboBox {
 public:
  DropDownList(int itemHeight, QWidget* parent);

  void showPopup() override;

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  int itemHeight_;
  bool delegateSet_ = false;
};

}  // namespace san8
