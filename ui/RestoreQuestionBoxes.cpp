#include "RestoreQuestionBoxes.h"

#include "ButtonQuestion.h"
#include "OpenTexts.h"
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
  // Writing over the file takes a deliberate click; Enter alone does not.
  return ButtonQuestion::Ask(parent, icon, QString::fromStdString(RestoreTexts::Question(entry)),
                             kConfirmName,
                             {{TextId::RestoreButton, "Restore", QMessageBox::AcceptRole},
                              {TextId::Cancel, "Cancel", QMessageBox::RejectRole}},
                             1, 1) == 0;
}

bool RestoreQuestionBoxes::Offer(QWidget* parent, const OpenProblem& problem, std::size_t copies) {
  // Only a choice follows, and a confirmation; still no restore starts on Enter alone.
  return ButtonQuestion::Ask(parent, QMessageBox::Warning,
                             QString::fromStdString(OpenTexts::RestoreOffer(problem, copies)),
                             kOfferName,
                             {{TextId::RestoreBackupButton, "Restore", QMessageBox::AcceptRole},
                              {TextId::Cancel, "Cancel", QMessageBox::RejectRole}},
                             1, 1) == 0;
}

}  // namespace san8
