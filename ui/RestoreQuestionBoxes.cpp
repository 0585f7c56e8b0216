#include "RestoreQuestionBoxes.h"

#include <QMessageBox>
#include <QPushButton>

#include "EditorApplication.h"
#include "OpenTexts.h"
#include "QtText.h"
#include "RestoreTexts.h"
#include "TRestore_Form.h"

namespace san8 {

std::optional<std::size_t> RestoreQuestionBoxes::Choose(QWidget* parent,
                                                        const std::vector<BackupEntry>& entries) {
  TRestore_Form form(entries, parent);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.Chosen();
}

bool RestoreQuestionBoxes::Confirm(QWidget* parent, const BackupEntry& entry) {
  // A copy that holds no character or is another file's is one to think twice about.
  const QMessageBox::Icon icon =
      BackupCatalog::Doubtful(entry) ? QMessageBox::Warning : QMessageBox::Question;
  QMessageBox box(icon, EditorApplication::Title(),
                  QString::fromStdString(RestoreTexts::Question(entry)), QMessageBox::NoButton,
                  parent);
  box.setObjectName(QString::fromUtf8(kConfirmName));
  QPushButton* restore = box.addButton(QtText(TextId::RestoreButton), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QtText(TextId::Cancel), QMessageBox::RejectRole);
  restore->setObjectName(QStringLiteral("Restore"));
  cancel->setObjectName(QStringLiteral("Cancel"));
  // Writing over the file takes a deliberate click; Enter alone does not.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == restore;
}

bool RestoreQuestionBoxes::Offer(QWidget* parent, const OpenProblem& problem, std::size_t copies) {
  QMessageBox box(QMessageBox::Warning, EditorApplication::Title(),
                  QString::fromStdString(OpenTexts::RestoreOffer(problem, copies)),
                  QMessageBox::NoButton, parent);
  box.setObjectName(QString::fromUtf8(kOfferName));
  QPushButton* choose =
      box.addButton(QString::fromStdString(OpenTexts::RestoreButton()), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QtText(TextId::Cancel), QMessageBox::RejectRole);
  choose->setObjectName(QStringLiteral("Restore"));
  cancel->setObjectName(QStringLiteral("Cancel"));
  // Only a choice follows, and a confirmation; still no restore starts on Enter alone.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == choose;
}

}  // namespace san8
