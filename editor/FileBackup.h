#pragma once

#include <filesystem>

namespace san8 {

// Keeps the oldest copy of the data file beside it, as "<file>.bak", so a save can never take
// away the last good state of the file.
class FileBackup {
 public:
  // "<file>.bak" for a file.
  static std::filesystem::path BackupPath(const std::filesystem::path& file);
  // The name the copy is written under before it is moved into place.
  static std::filesystem::path TemporaryPath(const std::filesystem::path& file);

  // Copies `file` as it is now to its backup path, unless a backup already stands there; an
  // existing backup is never replaced. The copy is complete before it takes the backup's name,
  // so an interrupted copy never passes for a backup. Returns true when a copy was made.
  // Throws FileError naming the backup file and the reason when it cannot be made.
  static bool MakeIfMissing(const std::filesystem::path& file);
};

}  // namespace san8
