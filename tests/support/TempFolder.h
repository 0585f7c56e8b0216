#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace san8::test {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Each one has its own name, so tests may run side by side.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `bytes` to the file at `relative`, making the folders on the way, and returns its
  // path; throws when it cannot.
  std::filesystem::path Write(const std::filesystem::path& relative,
                              const std::vector<std::uint8_t>& bytes) const;
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const;

  // The names of everything in `folder`, sorted.
  static std::vector<std::string> NamesIn(const std::filesystem::path& folder);

 private:
  std::filesystem::path path_;
};

}  // namespace san8::test
