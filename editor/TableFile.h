#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace san8 {

// The roster table as a file on disk.
class TableFile {
 public:
  // Far more than a table of 128 characters can take (some 20 KiB): a bigger file is no roster,
  // and reading it would only take time and memory.
  static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;

  // The whole file. Throws FileError naming the file and the reason, also when the file holds
  // more than kMaxBytes; a file that says so is not read at all.
  static std::string Read(const std::filesystem::path& path);
  // Creates or replaces the file with `bytes`. Throws FileError naming the file and the reason.
  static void Write(const std::filesystem::path& path, std::string_view bytes);
};

}  // namespace san8
