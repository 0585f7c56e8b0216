#include "ReadOnlyQuestionBox.h"

#include <QMessageBox>
#include <QPushButton>

#include "EditorApplication.h"
#include "OpenTexts.h"
#include "QtText.h"

namespace san8 {

ReadOnlyAnswer ReadOnlyQuestionBox::Ask(QWidget* parent, const std::filesystem::path& file) {
  QMessageBox box(QMessageBox::Question, EditorApplication::Title(),
                  QString::fromStdString(OpenTexts::ReadOnlyQuestion(file)), QMessageBox::NoButton,
                  parent);
  box.setObjectName(QString::fromUtf8(kObjectName));
  QPushButton* writable = box.addButton(QtText(TextId::OpenMakeWritable), QMessageBox::AcceptRole);
  QPushButton* readOnly = box.addButton(QtText(TextId::OpenReadOnly), QMessageBox::ActionRole);
  QPushButton* cancel = box.addButton(QtText(TextId::Cancel), QMessageBox::RejectRole);
  writable->setObjectName(QStringLiteral("MakeWritable"));
  readOnly->setObjectName(QStringLiteral("ReadOnly"));
  cancel->setObjectName(QStringLiteral("Cancel"));
  // Changing the file's attribute takes a deliberate click; Enter alone does not.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == writable) return ReadOnlyAnswer::MakeWritable;
  if (box.clickedButton() == readOnly) return ReadOnlyAnswer::ReadOnly;
  return ReadOnlyAnswer::Cancel;
}

}  // namespace san8
