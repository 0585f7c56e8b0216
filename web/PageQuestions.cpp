/*
 * Puts the editor's questions to the player as dialogs of the page. Most methods go through the
 * private form of Ask here, which sends the text and buttons and waits for the value of the button
 * pressed; the method then turns that value into its own answer type. The choice of a backup and
 * the batch change have dialogs of their own, and the choice of a table file sends its own
 * message. The values are plain words agreed within each method, so a button's value and the
 * comparison after it must change together.
 */
#include "PageQuestions.h"

#include "JsonText.h"
#include "MainFormLayout.h"
#include "OpenTexts.h"
#include "PageBatchDialog.h"
#include "PageCalls.h"
#include "PageRestoreDialog.h"
#include "RestoreTexts.h"
#include "Texts.h"
#include "UnsavedText.h"

namespace san8::web {

// Each button is a pair of the value the page sends back and the caption shown. defaultAnswer and
// cancel are such values too, not captions, and have to match one of the buttons given. The call
// returns only once the player has answered.
std::string PageQuestions::Ask(const char* icon, const std::string& text,
                               std::initializer_list<std::pair<const char*, TextId>> buttons,
                               const char* defaultAnswer, const char* cancel) {
  std::vector<std::string> made;
  for (const auto& [answer, caption] : buttons) {
    made.push_back(JsonText().Add("value", answer).Add("text", Tr(caption)).Done());
  }
  return PageCalls::Ask(JsonText()
                            .Add("ask", "question")
                            .Add("icon", icon)
                            .Add("title", form::MainFormLayout::Title())
                            .Add("text", text)
                            .AddJson("buttons", JsonText::Array(made))
                            .Add("default", defaultAnswer)
                            .Add("cancel", cancel)
                            .Done());
}

// With a single button there is nothing to decide, so the answer is dropped; the call still waits
// until the player has seen the text.
void PageQuestions::ShowError(const std::string& text) {
  Ask("error", text, {{"ok", TextId::PageOkButton}}, "ok", "ok");
}

void PageQuestions::ShowNotice(const std::string& text) {
  Ask("warning", text, {{"ok", TextId::PageOkButton}}, "ok", "ok");
}

UnsavedAnswer PageQuestions::AskUnsaved(const std::string& characterName) {
  const std::string answer = Ask("warning", UnsavedQuestionText(characterName),
                                 {{"save", TextId::UnsavedSave},
                                  {"dontSave", TextId::UnsavedDontSave},
                                  {"cancel", TextId::Cancel}},
                                 "save", "cancel");
  if (answer == "save") return UnsavedAnswer::Save;
  if (answer == "dontSave") return UnsavedAnswer::DontSave;
  // Any answer but the two above counts as cancel, so an unexpected or empty one neither saves nor
  // drops the change.
  return UnsavedAnswer::Cancel;
}

ReadOnlyAnswer PageQuestions::AskReadOnly(const std::filesystem::path& file) {
  // Changing the file's attribute takes a deliberate click.
  const std::string answer = Ask("warning", OpenTexts::ReadOnlyQuestion(file),
                                 {{"writable", TextId::OpenMakeWritable},
                                  {"readOnly", TextId::OpenReadOnly},
                                  {"cancel", TextId::Cancel}},
                                 "cancel", "cancel");
  if (answer == "writable") return ReadOnlyAnswer::MakeWritable;
  if (answer == "readOnly") return ReadOnlyAnswer::ReadOnly;
  return ReadOnlyAnswer::Cancel;
}

// True only for the restore button. Cancel is also the default, so Enter alone restores nothing.
bool PageQuestions::OfferRestore(const OpenProblem& problem, std::size_t copies) {
  return Ask("warning", OpenTexts::RestoreOffer(problem, copies),
             {{"restore", TextId::RestoreBackupButton}, {"cancel", TextId::Cancel}}, "cancel",
             "cancel") == "restore";
}

// Neither file is preferred: the default is cancel, and the player has to pick the real file or
// the game's copy on purpose.
CopyAnswer PageQuestions::AskNewerRealFile(const std::filesystem::path& real,
                                           const std::filesystem::path& copy) {
  const std::string answer = Ask(
      "question", OpenTexts::NewerRealQuestion(real, copy),
      {{"real", TextId::OpenRealFile}, {"copy", TextId::OpenGameCopy}, {"cancel", TextId::Cancel}},
      "cancel", "cancel");
  if (answer == "real") return CopyAnswer::RealFile;
  if (answer == "copy") return CopyAnswer::GameCopy;
  return CopyAnswer::Cancel;
}

std::optional<BackupChoice> PageQuestions::ChooseBackup(const std::vector<BackupEntry>& entries,
                                                        BackupChoice::Purpose purpose) {
  return PageRestoreDialog(entries, purpose).Choose();
}

bool PageQuestions::ConfirmRestore(const BackupEntry& entry) {
  // Writing over the file takes a deliberate click; Enter alone does not.
  return Ask("warning", RestoreTexts::Question(entry),
             {{"restore", TextId::RestoreButton}, {"cancel", TextId::Cancel}}, "cancel",
             "cancel") == "restore";
}

// The caller names the button's caption and says whether Enter may make the change. With
// changeIsDefault false the default is "cancel", and only a press on the button itself returns
// true.
bool PageQuestions::ConfirmChange(const std::string& text, TextId button, bool changeIsDefault) {
  return Ask("question", text, {{"change", button}, {"cancel", TextId::Cancel}},
             changeIsDefault ? "change" : "cancel", "cancel") == "change";
}

std::optional<BatchChange> PageQuestions::AskBatch(std::size_t characters) {
  return PageBatchDialog(characters).Ask();
}

// Saving asks for a place under the translated export name. Opening sends the same "file" question
// as PageFileChooser does for another file, with other set to true, but offers no file name.
std::optional<std::filesystem::path> PageQuestions::ChooseTableFile(bool forSaving) {
  const std::string path =
      forSaving
          ? PageCalls::Ask(
                JsonText().Add("ask", "saveFile").Add("name", Tr(TextId::PageExportName)).Done())
          : PageCalls::Ask(JsonText().Add("ask", "file").Add("other", true).Done());
  // As with the file chooser, an empty path stands for a cancelled dialog.
  if (path.empty()) return std::nullopt;
  return std::filesystem::path(path);
}

}  // namespace san8::web
