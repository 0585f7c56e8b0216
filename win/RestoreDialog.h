#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "BackupCatalog.h"
#include "FormBuilder.h"

namespace san8::win {

// The dialog of 文件 → 恢复备份…: the open file's backups, newest first, each with its time
// (the .bak marked as the oldest state) and how it differs from the file now. A backup that
// cannot be restored is greyed, with its reason, and cannot be chosen. 恢复 (or a double click)
// chooses the selected one; 取消, Esc and the close button choose none. Made from its
// description, modal over its owner.
class RestoreDialog {
 public:
  static constexpr const wchar_t* kClassName = L"San8EditorRestoreDialog";
  // The controls' ids: the list of backups, the line shown when there is none, and 恢复 and
  // 取消, which are the dialog's OK and Cancel so Enter and Esc reach them.
  static constexpr int kListId = 100;
  static constexpr int kHeadingId = 101;
  static constexpr int kNoneId = 102;
  static constexpr int kRestoreId = IDOK;
  static constexpr int kCancelId = IDCANCEL;

  // Shows the dialog over `owner` at `dpi` and waits for the player's choice.
  static std::optional<std::size_t> Choose(HWND owner, UINT dpi,
                                           const std::vector<BackupEntry>& entries);

 private:
  RestoreDialog(const std::vector<BackupEntry>& entries) : entries_(entries) {}
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Build(UINT dpi);
  std::optional<std::size_t> Selected() const;
  bool Choosable(int row) const;
  void Finish(std::optional<std::size_t> chosen);

  const std::vector<BackupEntry>& entries_;
  HWND window_ = nullptr;
  // The description, which lives as long as the controls made from it.
  std::vector<form::ControlEntry> controls_;
  std::unique_ptr<FormBuilder> builder_;
  HWND list_ = nullptr;
  HWND restore_ = nullptr;
  bool done_ = false;
  std::optional<std::size_t> chosen_;
};

}  // namespace san8::win
