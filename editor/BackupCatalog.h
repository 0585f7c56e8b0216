#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace san8 {

// One backup of a data file, as the list of backups shows it.
struct BackupEntry {
  std::filesystem::path path;
  // The "<file>.bak": the oldest state the editor kept.
  bool oldest = false;
  // When it was made, in local time: the time in a session copy's name, the file's own time for
  // the .bak. Nothing when it cannot be told.
  std::optional<std::tm> made;
  // The characters that differ from the file now, by their names as the character list shows
  // them (UTF-8), in slot order.
  std::vector<std::string> differing;
  // Bytes outside the characters (the header, what follows the slots) differ too.
  bool otherBytesDiffer = false;
  // Why it cannot be compared or restored (another size than the file, unreadable); empty when
  // it can.
  std::string refusal;
};

// The backups of a data file and how each differs from the file now, for choosing one to go
// back to.
class BackupCatalog {
 public:
  // The session copies, newest first by the order they were made, then the .bak. Files in the
  // copies' folder that this program did not name are not listed. Throws FileError when the
  // file itself cannot be read.
  static std::vector<BackupEntry> List(const std::filesystem::path& file);

  // "3 人不同：刘备、关羽、张飞", "与当前文件相同", or the refusal.
  static std::string DifferenceText(const BackupEntry& entry);

  // "2026-12-15 08:15:30", "（时间不明）" when unknown.
  static std::string TimeText(const BackupEntry& entry);
};

}  // namespace san8
