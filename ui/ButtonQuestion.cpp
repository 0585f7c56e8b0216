/*
 * Builds a modal message box from a list of buttons, keeping their pointers in list order so that
 * the pressed one maps back to its index.
 */
#include "ButtonQuestion.h"

#include <vector>

#include <QPushButton>

#include "EditorApplication.h"
#include "QtText.h"

namespace san8 {

std::size_t ButtonQuestion::Ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                const char* objectName, std::initializer_list<Button> buttons,
                                std::size_t defaultButton, std::size_t escapeButton) {
  QMessageBox box(icon, EditorApplication::Title(), text, QMessageBox::NoButton, parent);
  box.setObjectName(QString::fromUtf8(objectName));
  std::vector<QPushButton*> made;
  for (const Button& button : buttons) {
    made.push_back(box.addButton(QtText(button.text), button.role));
    made.back()->setObjectName(QString::fromUtf8(button.objectName));
  }
  // at() throws std::out_of_range for an index past the list, before the box is shown.
  box.setDefaultButton(made.at(defaultButton));
  box.setEscapeButton(made.at(escapeButton));
  box.exec();
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (box.clickedButton() == made[i]) return i;
  }
  // No button of ours was recorded as clicked, so it counts as Esc.
  return escapeButton;
}

}  // namespace san8
