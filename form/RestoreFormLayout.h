#pragma once

#include <string>
#include <vector>

#include "ControlEntry.h"
#include "FontRole.h"

namespace san8::form {

// The dialog of 文件 → 恢复备份… (and of 比较… and 人物历史…): a heading, the list of the
// copies, under it what the chosen one holds that differs from the open file, a character a
// line with a box to tick, and the buttons at the bottom right. Shown over the main window; it
// can be made larger, the lists taking the room.
class RestoreFormLayout {
 public:
  // What the dialog is for: going back to a backup (恢复 the ticked characters, or 恢复整个文件),
  // bringing characters from another file (拿过来), or one character's backups (人物历史).
  enum class Purpose { Restore, Compare, History };

  static constexpr const char* kWindowName = "Restore_Form";
  static constexpr const char* kListName = "BackupList";
  static constexpr const char* kTicksLabelName = "TicksLabel";
  static constexpr const char* kTicksName = "DifferenceList";
  static constexpr const char* kWholeName = "RestoreWhole";
  static constexpr const char* kRestoreName = "Restore";
  static constexpr const char* kCancelName = "Cancel";
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 440;
  static constexpr int kListHeight = 130;
  static constexpr FontRole kFont = FontRole::Song12;

  static std::string Title(Purpose purpose = Purpose::Restore);
  // Every control, in the dialog (parent kWindowName); the line that says there is none only
  // when `anyBackups` is false; 恢复整个文件 only to restore.
  static std::vector<ControlEntry> Controls(bool anyBackups, Purpose purpose = Purpose::Restore);
  // The controls Tab walks, in order.
  static std::vector<std::string> TabOrder(Purpose purpose = Purpose::Restore);
};

}  // namespace san8::form
