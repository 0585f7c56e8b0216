#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace san8::test {

// A whole file as bytes, for making fixtures and checking what a test left on disk. Each
// throws when the file cannot be read or written, so a missing file never reads as empty.
class BinaryFile {
 public:
  static std::vector<std::uint8_t> Read(const std::filesystem::path& file);
  static void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
  static void Write(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace san8::test
