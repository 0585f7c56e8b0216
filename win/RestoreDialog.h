#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "BackupCatalog.h"
#include "BackupChoice.h"
#include "FormBuilder.h"

namespace san8::win {

// The dialog of 文件 → 恢复备份… (and of 比较…, 人物历史…): the copies, newest first, each
// with its time (the .bak marked as the oldest state) and how it differs from the file now. A
// copy that cannot be restored is greyed, with its reason, and cannot be chosen. Under them the
// chosen copy's characters that differ, each ticked at first: 恢复 (拿过来) takes the ticked
// ones, 恢复整个文件 the whole file (a damaged file only so); 取消, Esc and the close button
// choose nothing. Made from its description, modal over its owner; it can be dragged larger,
// the lists taking the room, and follows a change of the monitor's scale.
class RestoreDialog {
 public:
  static constexpr const wchar_t* kClassName = L"San8EditorRestoreDialog";
  // The controls' ids: the list of copies first, then the others in the description's order;
  // 恢复 and 取消 are the dialog's OK and Cancel so Enter and Esc reach them.
  static constexpr int kListId = 100;
  static constexpr int kHeadingId = 101;
  static constexpr int kTicksLabelId = 102;
  static constexpr int kTicksId = 103;
  static constexpr int kNoneId = 104;
  static constexpr int kRestoreId = IDOK;
  static constexpr int kCancelId = IDCANCEL;

  // Shows the dialog over `owner` at `dpi` and waits for the player's choice.
  static std::optional<BackupChoice> Choose(
      HWND owner, UINT dpi, const std::vector<BackupEntry>& entries,
      BackupChoice::Purpose purpose = BackupChoice::Purpose::Restore);

 private:
  RestoreDialog(const std::vector<BackupEntry>& entries, BackupChoice::Purpose purpose)
      : entries_(entries), purpose_(purpose) {}
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Build(UINT dpi);
  // Places the controls for a client area of `width` × `height` pixels: the lists take what is
  // more than the description's size.
  void Layout(int width, int height);
  std::optional<std::size_t> Selected() const;
  bool Choosable(int row) const;
  // The differences' boxes, in order.
  std::vector<bool> Ticks() const;
  void SelectionChanged();
  void TicksChanged();
  void Finish(bool whole);

  const std::vector<BackupEntry>& entries_;
  BackupChoice::Purpose purpose_;
  HWND window_ = nullptr;
  UINT dpi_ = 96;
  // The description, which lives as long as the controls made from it.
  std::vector<form::ControlEntry> controls_;
  std::unique_ptr<FormBuilder> builder_;
  HWND list_ = nullptr;
  HWND ticks_ = nullptr;
  HWND restore_ = nullptr;
  HWND whole_ = nullptr;
  bool filling_ = false;
  bool done_ = false;
  std::optional<BackupChoice> chosen_;
};

}  // namespace san8::win
