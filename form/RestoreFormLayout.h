#pragma once

#include <string>
#include <vector>

#include "ControlEntry.h"
#include "FontRole.h"

namespace san8::form {

// The dialog of 文件 → 恢复备份…: a heading, the list of the open file's backups, a line when
// there are none, and 恢复 and 取消 at the bottom right. Shown over the main window.
class RestoreFormLayout {
 public:
  static constexpr const char* kWindowName = "Restore_Form";
  static constexpr const char* kListName = "BackupList";
  static constexpr const char* kRestoreName = "Restore";
  static constexpr const char* kCancelName = "Cancel";
  static constexpr int kWidth = 560;
  static constexpr int kHeight = 300;
  static constexpr FontRole kFont = FontRole::Song12;

  static std::string Title();
  // Every control, in the dialog (parent kWindowName); the line that says there is no backup
  // only when `anyBackups` is false, and the list shorter for it.
  static std::vector<ControlEntry> Controls(bool anyBackups);
  // The controls Tab walks, in order.
  static std::vector<std::string> TabOrder();
};

}  // namespace san8::form
