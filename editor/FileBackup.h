#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace san8 {

// Keeps the oldest copy of the data file beside it, as "<file>.bak", so a save can never take
// away the first state the editor saw. Also writes every backup copy the editor makes.
class FileBackup {
 public:
  // The file `file` names, with every link on the way resolved (a last link that leads
  // nowhere too): the backups of a file reached through a link lie beside the file itself, so
  // every way to it finds the same ones. The path as given when no link is on the way or it
  // cannot be resolved.
  static std::filesystem::path RealFile(const std::filesystem::path& file);

  // "<file>.bak" beside the real file.
  static std::filesystem::path BackupPath(const std::filesystem::path& file);

  // Copies `file` as it is now to its backup path, unless a backup already stands there; an
  // existing backup is never replaced. Returns true when a copy was made. Throws FileError
  // naming the backup file and the reason when it cannot be made.
  static bool MakeIfMissing(const std::filesystem::path& file);

  // Writes a copy of `file` at `copy`: first under a temporary name of its own beside it
  // ("<copy>.<process>-<n>.tmp", new for each copy), made there as a new file and never through
  // a name already there, handed to the disk, then renamed, and the folder synced, so an
  // interrupted copy never passes for a backup and its leftover never blocks a later one. Only a
  // regular file is read. Throws FileError naming `copy` and the reason; no partial copy is left
  // under either name.
  static void WriteCopy(const std::filesystem::path& file, const std::filesystem::path& copy);

  // A copy's bytes, or a file's, read whole: only a regular file, and none larger than any data
  // file of the game. Nothing when it cannot be read, `reason` telling why (for the player).
  static std::optional<std::vector<std::uint8_t>> ReadWhole(const std::filesystem::path& path,
                                                            std::string& reason);
  // The first `count` bytes of a regular file (fewer when it is shorter), whatever its size.
  static std::optional<std::vector<std::uint8_t>> ReadStart(const std::filesystem::path& path,
                                                            std::size_t count, std::string& reason);

  // The refusal of a save whose backup copy could not be made.
  [[noreturn]] static void Fail(const std::filesystem::path& copy, const std::string& reason);
  // Why a name that should be free, or hold a copy or a folder of copies, cannot be used: says
  // what really stands there (a plain file, a folder, a link, a FIFO, a device).
  static std::string NameTakenReason(const std::filesystem::path& path);
  // The folder a path lies in; "." for a bare name.
  static std::filesystem::path FolderOf(const std::filesystem::path& path);

 private:
  // At most `most` bytes; more is an error when `wholeOnly`, else cut off.
  static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path,
                                                       std::string& reason, std::size_t most,
                                                       bool wholeOnly);
};

}  // namespace san8
