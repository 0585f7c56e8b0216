/*
 * Shows the question through ButtonQuestion and turns the position of the pressed button into an
 * UnsavedAnswer.
 */
#include "UnsavedQuestionBox.h"

#include "ButtonQuestion.h"
#include "UnsavedText.h"

namespace san8 {

QString UnsavedQuestionBox::Text(const QString& characterName) {
  return QString::fromStdString(UnsavedQuestionText(characterName.toStdString()));
}

UnsavedAnswer UnsavedQuestionBox::Ask(QWidget* parent, const QString& characterName) {
  // 保存 is the default; Esc and the close button both press 取消.
  switch (ButtonQuestion::Ask(parent, QMessageBox::Question, Text(characterName), kObjectName,
                              {{TextId::UnsavedSave, "Save", QMessageBox::AcceptRole},
                               {TextId::UnsavedDontSave, "DontSave", QMessageBox::DestructiveRole},
                               {TextId::Cancel, "Cancel", QMessageBox::RejectRole}},
                              0, 2)) {
    // These numbers are positions in the button list above, as are the 0 and 2 passed after it, so
    // reordering the buttons means changing all of them together.
    case 0:
      return UnsavedAnswer::Save;
    case 1:
      return UnsavedAnswer::DontSave;
    default:
      return UnsavedAnswer::Cancel;
  }
}

}  // namespace san8
