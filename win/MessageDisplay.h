#pragma once

#include <windows.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BackupCatalog.h"
#include "BackupChoice.h"
#include "OpenProblem.h"
#include "PlayerQuestions.h"

namespace san8::win {

// Where the window's messages to the player go: message boxes in the program, a recorder in
// the tests. Texts are UTF-8.
class MessageDisplay {
 public:
  virtual ~MessageDisplay() = default;
  virtual void ShowError(HWND owner, const std::string& title, const std::string& text) = 0;
  virtual void ShowNotice(HWND owner, const std::string& title, const std::string& text) = 0;
  // Asks whether to save the changed character first: 保存 (the default), 不保存, 取消; closing
  // the box without an answer is 取消.
  virtual UnsavedAnswer AskUnsaved(HWND owner, const std::string& title,
                                   const std::string& characterName) = 0;
  // Lets the player choose one of the open file's backups to go back to, at `dpi`:
  // the index of the one chosen, or nothing.
  virtual std::optional<BackupChoice> ChooseBackup(HWND owner, UINT dpi,
                                                   const std::vector<BackupEntry>& entries,
                                                   BackupChoice::Purpose purpose) = 0;
  // Asks once whether the file is to go back to `entry`; closing the box without an answer is
  // no.
  virtual bool ConfirmRestore(HWND owner, const std::string& title, const BackupEntry& entry) = 0;
  // Asks what to do with a read-only file the player named: 取消只读并打开, 只读查看, 取消 (the
  // default); closing the box without an answer is 取消.
  virtual ReadOnlyAnswer AskReadOnly(HWND owner, const std::string& title,
                                     const std::filesystem::path& file) = 0;
  // Asks which to open when the file itself is newer than the game's copy: the file itself, the
  // copy, or 取消 (the default); closing the box without an answer is 取消.
  virtual CopyAnswer AskNewerRealFile(HWND owner, const std::string& title,
                                      const std::filesystem::path& real,
                                      const std::filesystem::path& copy) = 0;
  // Tells that a file the player named is damaged and asks whether to choose one of its
  // `copies` backups: 恢复备份… or 取消 (the default); closing the box is 取消.
  virtual bool OfferRestore(HWND owner, const std::string& title, const OpenProblem& problem,
                            std::size_t copies) = 0;
  // Asks before a change of characters is written: `button` or 取消; Enter presses `button`
  // when `changeIsDefault`, else 取消; Esc and closing the box are 取消.
  virtual bool ConfirmChange(HWND owner, const std::string& title, const std::string& text,
                             TextId button, bool changeIsDefault) = 0;
  // 批量修改's dialog at `dpi` for `characters` chosen: the change, or nothing (取消).
  virtual std::optional<BatchChange> AskBatch(HWND owner, UINT dpi, std::size_t characters) = 0;
  // A CSV file to write (`forSaving`) or to read, or nothing.
  virtual std::optional<std::filesystem::path> ChooseTableFile(HWND owner, bool forSaving) = 0;
};

// MessageBoxW: the error icon for errors, the warning icon for notices.
class MessageBoxes : public MessageDisplay {
 public:
  void ShowError(HWND owner, const std::string& title, const std::string& text) override;
  void ShowNotice(HWND owner, const std::string& title, const std::string& text) override;
  UnsavedAnswer AskUnsaved(HWND owner, const std::string& title,
                           const std::string& characterName) override;
  // The RestoreDialog.
  std::optional<BackupChoice> ChooseBackup(HWND owner, UINT dpi,
                                           const std::vector<BackupEntry>& entries,
                                           BackupChoice::Purpose purpose) override;
  // 恢复 and 取消, 取消 the default.
  bool ConfirmRestore(HWND owner, const std::string& title, const BackupEntry& entry) override;
  ReadOnlyAnswer AskReadOnly(HWND owner, const std::string& title,
                             const std::filesystem::path& file) override;
  CopyAnswer AskNewerRealFile(HWND owner, const std::string& title,
                              const std::filesystem::path& real,
                              const std::filesystem::path& copy) override;
  bool OfferRestore(HWND owner, const std::string& title, const OpenProblem& problem,
                    std::size_t copies) override;
  bool ConfirmChange(HWND owner, const std::string& title, const std::string& text, TextId button,
                     bool changeIsDefault) override;
  // The BatchDialog.
  std::optional<BatchChange> AskBatch(HWND owner, UINT dpi, std::size_t characters) override;
  // The system's file dialogs.
  std::optional<std::filesystem::path> ChooseTableFile(HWND owner, bool forSaving) override;
};

}  // namespace san8::win
