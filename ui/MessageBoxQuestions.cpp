/*
 * Turns the editor's questions into blocking dialogs and their outcomes into answer values. The
 * button questions go through ButtonQuestion::Ask, and the index it returns is a position in the
 * button list passed to it, so the list and the code that reads the index must change together.
 * Larger choices run a dialog of their own and give nullopt unless it was accepted. Some boxes
 * stand over parent_, others over the window Over() picks, while errors and notices go to
 * display_.
 */
#include "MessageBoxQuestions.h"

#include <QApplication>
#include <QFileDialog>

#include "BatchDialog.h"
#include "ButtonQuestion.h"
#include "EditorApplication.h"
#include "ErrorDisplay.h"
#include "NativePath.h"
#include "OpenTexts.h"
#include "RestoreDialog.h"
#include "RestoreTexts.h"
#include "UnsavedText.h"

namespace san8 {

namespace {

// fromStdString reads the bytes as UTF-8, so the texts passed in must be UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The display is held by reference and must outlive this object; parent_ is not owned and may be
// null.
MessageBoxQuestions::MessageBoxQuestions(ErrorDisplay& display, QWidget* parent)
    : display_(display), parent_(parent) {}

QWidget* MessageBoxQuestions::Over() const {
  // The table of all characters asks over itself while the player works in it.
  QWidget* active = QApplication::activeWindow();
  // With no active window, or one that is hidden, the box falls back to parent_.
  return active != nullptr && active->isVisible() ? active : parent_;
}

void MessageBoxQuestions::ShowError(const std::string& text) {
  display_.ShowError(EditorApplication::Title(), Q(text));
}

void MessageBoxQuestions::ShowNotice(const std::string& text) {
  display_.ShowNotice(EditorApplication::Title(), Q(text));
}

UnsavedAnswer MessageBoxQuestions::AskUnsaved(const std::string& characterName) {
  // 保存 is the default; Esc and the close button both press 取消.
  switch (ButtonQuestion::Ask(parent_, QMessageBox::Question, Q(UnsavedQuestionText(characterName)),
                              kUnsavedName,
                              {{TextId::UnsavedSave, "Save", QMessageBox::AcceptRole},
                               {TextId::UnsavedDontSave, "DontSave", QMessageBox::DestructiveRole},
                               {TextId::Cancel, "Cancel", QMessageBox::RejectRole}},
                              0, 2)) {
    // The index follows the list above: 0 is Save and 1 is DontSave. Index 2 and whatever else
    // comes back count as Cancel, so only an explicit 1 gives DontSave.
    case 0:
      return UnsavedAnswer::Save;
    case 1:
      return UnsavedAnswer::DontSave;
    default:
      return UnsavedAnswer::Cancel;
  }
}

ReadOnlyAnswer MessageBoxQuestions::AskReadOnly(const std::filesystem::path& file) {
  // Changing the file's attribute takes a deliberate click; Enter alone does not.
  switch (ButtonQuestion::Ask(parent_, QMessageBox::Question, Q(OpenTexts::ReadOnlyQuestion(file)),
                              kReadOnlyName,
                              {{TextId::OpenMakeWritable, "MakeWritable", QMessageBox::AcceptRole},
                               {TextId::OpenReadOnly, "ReadOnly", QMessageBox::ActionRole},
                               {TextId::Cancel, "Cancel", QMessageBox::RejectRole}},
                              2, 2)) {
    // The trailing 2, 2 make 取消 both the default button and the one Esc presses, so Enter and Esc
    // both come back as 2 and reach the default branch.
    case 0:
      return ReadOnlyAnswer::MakeWritable;
    case 1:
      return ReadOnlyAnswer::ReadOnly;
    default:
      return ReadOnlyAnswer::Cancel;
  }
}

// True only for index 0, the Restore button; 取消 is index 1, which is passed as both the default
// and the Esc button.
bool MessageBoxQuestions::OfferRestore(const OpenProblem& problem, std::size_t copies) {
  // Only a choice follows, and a confirmation; still no restore starts on Enter alone.
  return ButtonQuestion::Ask(parent_, QMessageBox::Warning,
                             Q(OpenTexts::RestoreOffer(problem, copies)), kOfferName,
                             {{TextId::RestoreBackupButton, "Restore", QMessageBox::AcceptRole},
                              {TextId::Cancel, "Cancel", QMessageBox::RejectRole}},
                             1, 1) == 0;
}

// Neither file is taken without a deliberate choice: Enter and Esc both press index 2, 取消, and
// only 0 or 1 names a file.
CopyAnswer MessageBoxQuestions::AskNewerRealFile(const std::filesystem::path& real,
                                                 const std::filesystem::path& copy) {
  switch (ButtonQuestion::Ask(parent_, QMessageBox::Question,
                              Q(OpenTexts::NewerRealQuestion(real, copy)), kNewerRealName,
                              {{TextId::OpenRealFile, "RealFile", QMessageBox::AcceptRole},
                               {TextId::OpenGameCopy, "GameCopy", QMessageBox::ActionRole},
                               {TextId::Cancel, "Cancel", QMessageBox::RejectRole}},
                              2, 2)) {
    case 0:
      return CopyAnswer::RealFile;
    case 1:
      return CopyAnswer::GameCopy;
    default:
      return CopyAnswer::Cancel;
  }
}

std::optional<BackupChoice> MessageBoxQuestions::ChooseBackup(
    const std::vector<BackupEntry>& entries, BackupChoice::Purpose purpose) {
  // The form keeps a reference to entries, not a copy; that holds here because exec() has ended
  // and Chosen() has been read before this method returns.
  RestoreDialog form(entries, purpose, Over());
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.Chosen();
}

bool MessageBoxQuestions::ConfirmRestore(const BackupEntry& entry) {
  // A copy that holds no character or is another file's is one to think twice about.
  const QMessageBox::Icon icon =
      BackupCatalog::Doubtful(entry) ? QMessageBox::Warning : QMessageBox::Question;
  // Writing over the file takes a deliberate click; Enter alone does not.
  return ButtonQuestion::Ask(parent_, icon, Q(RestoreTexts::Question(entry)), kConfirmName,
                             {{TextId::RestoreButton, "Restore", QMessageBox::AcceptRole},
                              {TextId::Cancel, "Cancel", QMessageBox::RejectRole}},
                             1, 1) == 0;
}

// changeIsDefault moves only the default button: true passes 0, so Enter confirms the change, and
// false passes 1, so Enter cancels. Esc presses index 1 either way.
bool MessageBoxQuestions::ConfirmChange(const std::string& text, TextId button,
                                        bool changeIsDefault) {
  return ButtonQuestion::Ask(Over(), QMessageBox::Question, Q(text), kChangeName,
                             {{button, "Change", QMessageBox::AcceptRole},
                              {TextId::Cancel, "Cancel", QMessageBox::RejectRole}},
                             changeIsDefault ? 0 : 1, 1) == 0;
}

std::optional<BatchChange> MessageBoxQuestions::AskBatch(std::size_t characters) {
  BatchDialog dialog(characters, Over());
  // A cancelled dialog gives nullopt, so its Change() is read only after the player accepted it.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Change();
}

std::optional<std::filesystem::path> MessageBoxQuestions::ChooseTableFile(bool forSaving) {
  // Qt's filter syntax is a description followed by its patterns in parentheses; the part in
  // parentheses decides which files are listed.
  const QString filter = Q(std::string(Tr(TextId::TableFileFilter))) + QStringLiteral(" (*.csv)");
  // The title borrows the text of a button, where "(&E)" or "(&I)" marks the shortcut key. A
  // window title has no shortcut, so the marker is cut out: "Name(&E)" becomes "Name".
  const QString title =
      Q(std::string(Tr(forSaving ? TextId::ExportSelectedButton : TextId::ImportOntoButton)))
          .remove(QStringLiteral("(&E)"))
          .remove(QStringLiteral("(&I)"));
  const QString chosen = forSaving ? QFileDialog::getSaveFileName(Over(), title, QString(), filter)
                                   : QFileDialog::getOpenFileName(Over(), title, QString(), filter);
  // Qt reports a cancelled file dialog as an empty name.
  if (chosen.isEmpty()) return std::nullopt;
  return NativePath::FromQt(chosen);
}

}  // namespace san8
