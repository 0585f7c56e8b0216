#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PlayerQuestions.h"

namespace san8::web {

// The editor's questions as the page's dialogs: the text, buttons named for what they do, the
// one Enter presses, and the one Esc and the close button give.
class PageQuestions : public PlayerQuestions {
 public:
  void ShowError(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  UnsavedAnswer AskUnsaved(const std::string& characterName) override;
  ReadOnlyAnswer AskReadOnly(const std::filesystem::path& file) override;
  bool OfferRestore(const OpenProblem& problem, std::size_t copies) override;
  CopyAnswer AskNewerRealFile(const std::filesystem::path& real,
                              const std::filesystem::path& copy) override;
  std::optional<BackupChoice> ChooseBackup(const std::vector<BackupEntry>& entries,
                                           BackupChoice::Purpose purpose) override;
  bool ConfirmRestore(const BackupEntry& entry) override;
  bool ConfirmChange(const std::string& text, TextId button, bool changeIsDefault) override;
  std::optional<BatchChange> AskBatch(std::size_t characters) override;
  // To read: the browser's file chooser. To write: a file the page downloads once written.
  std::optional<std::filesystem::path> ChooseTableFile(bool forSaving) override;

  // A question with these buttons (an answer and a text each): the answer of the one pressed;
  // `cancel` when the dialog is closed without one.
  static std::string Ask(const char* icon, const std::string& text,
                         std::initializer_list<std::pair<const char*, TextId>> buttons,
                         const char* defaultAnswer, const char* cancel);
};

}  // namespace san8::web
