#pragma once

#include <filesystem>
#include <string>

#include "BackupCatalog.h"

namespace san8 {

// What every window says about going back to a backup (UTF-8).
class RestoreTexts {
 public:
  // The dialog's title and its two buttons.
  static constexpr const char* kTitle = "恢复备份";
  static constexpr const char* kRestore = "恢复";
  static constexpr const char* kCancel = "取消";
  // Above the list of backups.
  static constexpr const char* kHeading = "选择要恢复的备份（新的在前）：";

  // "2026-12-15 08:15:30", with "（最早的状态）" after the .bak's.
  static std::string When(const BackupEntry& entry);
  // The confirmation: which state the file goes back to, how it differs, and that the file as
  // it is now is kept so the restore can be undone.
  static std::string Question(const BackupEntry& entry);
  // The status line after a restore: which backup, and the copy that holds the file as it was.
  // `before` empty: the file held the backup's bytes already and nothing was written.
  static std::string Done(const BackupEntry& entry, const std::filesystem::path& before);
};

}  // namespace san8
