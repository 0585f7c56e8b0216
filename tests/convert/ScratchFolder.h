#pragma once

#include <filesystem>
#include <string>

namespace san8 {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Each one has its own name, so tests may run side by side.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `bytes` to the file `name` in this folder (creating sub-folders) and returns its path.
  std::filesystem::path Write(const std::filesystem::path& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace san8
