#pragma once

#include <cstddef>
#include <initializer_list>

#include <QMessageBox>
#include <QString>

#include "Texts.h"

class QWidget;

namespace san8 {

// A modal question box with the program's title and buttons of our own texts (the box says the
// same whether or not Qt's Chinese texts were found), each with an object name for finding it.
class ButtonQuestion {
 public:
  struct Button {
    TextId text;
    const char* objectName;
    QMessageBox::ButtonRole role;
  };

  // The index of the button pressed. Enter presses `defaultButton`; Esc and the box's close
  // button press `escapeButton`.
  static std::size_t Ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                         const char* objectName, std::initializer_list<Button> buttons,
                         std::size_t defaultButton, std::size_t escapeButton);
};

}  // namespace san8
