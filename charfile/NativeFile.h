#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace san8 {

// The file calls that differ between Windows and the other systems, in one place. Paths go to
// the system as they are: wide on Windows, bytes elsewhere.
class NativeFile {
 public:
  // "rb": nullptr when it does not open, errno telling why.
  static std::FILE* OpenForReading(const std::filesystem::path& path);
  // "wb": created or emptied.
  static std::FILE* CreateForWriting(const std::filesystem::path& path);
  // Hands what the system holds of the file to the storage device (after fflush). False, errno
  // telling why, when that fails.
  static bool SyncToDisk(std::FILE* stream);
  // The names in a folder, in the system's order, without "." and "..". Nothing when it cannot
  // be listed, errno telling why (ENOENT or ENOTDIR: there is no such folder).
  static std::optional<std::vector<std::string>> ListFolder(const std::filesystem::path& folder);
};

}  // namespace san8
