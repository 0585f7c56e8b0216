#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace san8::test {

// A folder of its own under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  static std::vector<unsigned char> ReadBytes(const std::filesystem::path& file);
  static void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);

 private:
  std::filesystem::path path_;
};

}  // namespace san8::test
