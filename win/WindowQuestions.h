#pragma once

#include <windows.h>

#include "PlayerQuestions.h"

namespace san8::win {

class MessageDisplay;

// The Windows window's questions and notices: the message display's boxes, owned by the window,
// with the program's title, and the restore dialog at the window's DPI.
class WindowQuestions : public PlayerQuestions {
 public:
  explicit WindowQuestions(MessageDisplay& display) : display_(display) {}

  // The window the boxes belong to, and its DPI, once it has them.
  void SetOwner(HWND owner) { owner_ = owner; }
  void SetDpi(UINT dpi) { dpi_ = dpi; }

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
  std::optional<std::filesystem::path> ChooseTableFile(bool forSaving) override;

 private:
  MessageDisplay& display_;
  HWND owner_ = nullptr;
  UINT dpi_ = 96;
};

}  // namespace san8::win
