#include "UnsavedQuestionBox.h"

#include <QMessageBox>
#include <QPushButton>

#include "EditorApplication.h"
#include "QtText.h"
#include "UnsavedText.h"

namespace san8 {

QString UnsavedQuestionBox::Text(const QString& characterName) {
  return QString::fromStdString(UnsavedQuestionText(characterName.toStdString()));
}

UnsavedAnswer UnsavedQuestionBox::Ask(QWidget* parent, const QString& characterName) {
  QMessageBox box(QMessageBox::Question, EditorApplication::Title(), Text(characterName),
                  QMessageBox::NoButton, parent);
  box.setObjectName(QString::fromUtf8(kObjectName));
  // Our own texts: the box says the same whether or not Qt's Chinese texts were found.
  QPushButton* save = box.addButton(QtText(TextId::UnsavedSave), QMessageBox::AcceptRole);
  QPushButton* dontSave =
      box.addButton(QtText(TextId::UnsavedDontSave), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QtText(TextId::Cancel), QMessageBox::RejectRole);
  save->setObjectName(QStringLiteral("Save"));
  dontSave->setObjectName(QStringLiteral("DontSave"));
  cancel->setObjectName(QStringLiteral("Cancel"));
  box.setDefaultButton(save);
  // Esc and the close button both press this one.
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return UnsavedAnswer::Save;
  if (box.clickedButton() == dontSave) return UnsavedAnswer::DontSave;
  return UnsavedAnswer::Cancel;
}

}  // namespace san8
