#pragma once

#include <filesystem>
#include <string>

namespace san8 {

// Keeps the oldest copy of the data file beside it, as "<file>.bak", so a save can never take
// away the first state the editor saw. Also writes every backup copy the editor makes.
class FileBackup {
 public:
  // "<file>.bak" for a file.
  static std::filesystem::path BackupPath(const std::filesystem::path& file);

  // Copies `file` as it is now to its backup path, unless a backup already stands there; an
  // existing backup is never replaced. Returns true when a copy was made. Throws FileError
  // naming the backup file and the reason when it cannot be made.
  static bool MakeIfMissing(const std::filesystem::path& file);

  // Writes a copy of `file` at `copy`: first under "<copy>.tmp", handed to the disk, then
  // renamed, so an interrupted copy never passes for a backup. Throws FileError naming `copy`
  // and the reason; no partial copy is left under either name.
  static void WriteCopy(const std::filesystem::path& file, const std::filesystem::path& copy);

  // The refusal of a save whose backup copy could not be made.
  [[noreturn]] static void Fail(const std::filesystem::path& copy, const std::string& reason);
  static constexpr const char* kNameTaken = "该名称已被文件夹或其他非普通文件占用";
};

}  // namespace san8
