#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <optional>
#include <string>
#include <vector>

namespace san8 {

// The file calls that differ between Windows and the other systems, in one place. Paths go to
// the system as they are: wide on Windows, bytes elsewhere. Where a call fails,
// LastErrorReason() tells why.
class NativeFile {
 public:
  // "rb": nullptr when it does not open.
  static std::FILE* OpenForReading(const std::filesystem::path& path);
  // "wb": created or emptied.
  static std::FILE* CreateForWriting(const std::filesystem::path& path);

  // "r+b" on an existing regular file on a disk: never created or truncated. Anything else
  // (missing, read-only, a folder, a pipe, a device, on Windows also a device name such as
  // "NUL" or "COM1.sav") gives nullptr, and opening never blocks. On Windows other programs
  // may still read, write, rename and delete the file meanwhile, so the game is never locked
  // out of its own file; SameFile tells whether that happened.
  static std::FILE* OpenForUpdate(const std::filesystem::path& path);
  // "rb" on an existing regular file, with the same care: for what only reads the game's file,
  // which works on a read-only one too.
  static std::FILE* OpenExistingForReading(const std::filesystem::path& path);

  // Whether `path` names the very file `stream` has open (the same file on the same volume,
  // not merely one with the same bytes).
  static bool SameFile(std::FILE* stream, const std::filesystem::path& path);

  // Moves `from` to `to`, replacing a file that stands at `to` (Windows' own rename refuses to
  // replace). False when it fails.
  static bool Replace(const std::filesystem::path& from, const std::filesystem::path& to);

  // The stream's position, in 64 bits also where a long has 32 (Windows), so that files past
  // 2 GiB are measured right; -1 when it fails.
  static std::int64_t Position(std::FILE* stream);

  // Hands what the system holds of the file to the storage device (after fflush). False when
  // that fails.
  static bool SyncToDisk(std::FILE* stream);
  // The names in a folder, in the system's order, without "." and "..". Nothing when it cannot
  // be listed, errno telling why (ENOENT or ENOTDIR: there is no such folder).
  static std::optional<std::vector<std::string>> ListFolder(const std::filesystem::path& folder);
};

}  // namespace san8
