#pragma once

#include "PlayerQuestions.h"

class QWidget;

namespace san8 {

class ErrorDisplay;

// The Qt window's questions and notices: modal boxes over the window with the program's title
// and buttons of our own texts, the restore dialog (RestoreDialog), and the application's error
// display for errors and notices. Tests derive from it to answer in place of a box.
class MessageBoxQuestions : public PlayerQuestions {
 public:
  explicit MessageBoxQuestions(ErrorDisplay& display, QWidget* parent = nullptr);

  // The window the boxes stand over.
  void SetParent(QWidget* parent) { parent_ = parent; }
  QWidget* parent() const { return parent_; }

  void ShowError(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  UnsavedAnswer AskUnsaved(const std::string& characterName) override;
  ReadOnlyAnswer AskReadOnly(const std::filesystem::path& file) override;
  // A warning box with 恢复备份… and 取消 (the default, also Esc and the close button).
  bool OfferRestore(const OpenProblem& problem, std::size_t copies) override;
  CopyAnswer AskNewerRealFile(const std::filesystem::path& real,
                              const std::filesystem::path& copy) override;
  // In a RestoreDialog.
  std::optional<BackupChoice> ChooseBackup(const std::vector<BackupEntry>& entries,
                                           BackupChoice::Purpose purpose) override;
  // 恢复 and 取消 (the default, also Esc and the close button).
  bool ConfirmRestore(const BackupEntry& entry) override;
  // `button` and 取消; Esc and the close button press 取消.
  bool ConfirmChange(const std::string& text, TextId button, bool changeIsDefault) override;
  // In a BatchDialog.
  std::optional<BatchChange> AskBatch(std::size_t characters) override;
  // The toolkit's file dialog, for CSV files.
  std::optional<std::filesystem::path> ChooseTableFile(bool forSaving) override;

  // The boxes' object names, for finding them while they show.
  static constexpr const char* kUnsavedName = "UnsavedQuestion";
  static constexpr const char* kReadOnlyName = "ReadOnlyQuestion";
  static constexpr const char* kNewerRealName = "NewerRealQuestion";
  static constexpr const char* kConfirmName = "RestoreConfirm";
  static constexpr const char* kOfferName = "RestoreOffer";
  static constexpr const char* kChangeName = "ChangeConfirm";

 private:
  // The window a change's question stands over: the one the player works in.
  QWidget* Over() const;

  ErrorDisplay& display_;
  QWidget* parent_;
};

}  // namespace san8
