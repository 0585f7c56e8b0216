/*
 * Forwards each question to the message display and hands its answer back unchanged, adding the
 * owner window and, where the call takes them, the program's title or the DPI. The owner is null
 * until SetOwner is called, and the DPI is 96 until SetDpi is. Boxes belong to that owner, except
 * that the backup, batch and table file choosers prefer the active window.
 */
#include "WindowQuestions.h"

#include "MessageDisplay.h"
#include "ProgramFile.h"
#include "ProgramTitle.h"

namespace san8::win {

namespace {

// Worked out again for each box; when the running program's file is not known, the title is made
// from an empty path.
std::string Title() { return ProgramTitle(RunningProgramFile().value_or(std::filesystem::path())); }

}  // namespace

void WindowQuestions::ShowError(const std::string& text) {
  display_.ShowError(owner_, Title(), text);
}

void WindowQuestions::ShowNotice(const std::string& text) {
  display_.ShowNotice(owner_, Title(), text);
}

UnsavedAnswer WindowQuestions::AskUnsaved(const std::string& characterName) {
  return display_.AskUnsaved(owner_, Title(), characterName);
}

ReadOnlyAnswer WindowQuestions::AskReadOnly(const std::filesystem::path& file) {
  return display_.AskReadOnly(owner_, Title(), file);
}

bool WindowQuestions::OfferRestore(const OpenProblem& problem, std::size_t copies) {
  return display_.OfferRestore(owner_, Title(), problem, copies);
}

CopyAnswer WindowQuestions::AskNewerRealFile(const std::filesystem::path& real,
                                             const std::filesystem::path& copy) {
  return display_.AskNewerRealFile(owner_, Title(), real, copy);
}

std::optional<BackupChoice> WindowQuestions::ChooseBackup(const std::vector<BackupEntry>& entries,
                                                          BackupChoice::Purpose purpose) {
  // Over the window in use: the table's, for a character's history chosen there.
  HWND active = ::GetActiveWindow();
  // GetActiveWindow knows only the calling thread's windows and is null when none of them is
  // active, so the owner steps in. The DPI is the one last set, whichever window is taken.
  return display_.ChooseBackup(active != nullptr ? active : owner_, dpi_, entries, purpose);
}

bool WindowQuestions::ConfirmRestore(const BackupEntry& entry) {
  return display_.ConfirmRestore(owner_, Title(), entry);
}

bool WindowQuestions::ConfirmChange(const std::string& text, TextId button, bool changeIsDefault) {
  return display_.ConfirmChange(owner_, Title(), text, button, changeIsDefault);
}

std::optional<BatchChange> WindowQuestions::AskBatch(std::size_t characters) {
  // Over the window the player works in: the table's, when it is in front.
  HWND active = ::GetActiveWindow();
  return display_.AskBatch(active != nullptr ? active : owner_, dpi_, characters);
}

std::optional<std::filesystem::path> WindowQuestions::ChooseTableFile(bool forSaving) {
  // The owner is picked as in AskBatch, at the moment of the call.
  HWND active = ::GetActiveWindow();
  return display_.ChooseTableFile(active != nullptr ? active : owner_, forSaving);
}

}  // namespace san8::win
