#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace san8 {

// The roster table as a file on disk.
class TableFile {
 public:
  // The whole file. Throws FileError naming the file and the reason.
  static std::string Read(const std::filesystem::path& path);
  // Creates or replaces the file with `bytes`. Throws FileError naming the file and the reason.
  static void Write(const std::filesystem::path& path, std::string_view bytes);
};

}  // namespace san8
