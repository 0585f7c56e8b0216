#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace san8::test {

// A Wine prefix as Wine lays it out: drive c: is a link to ../drive_c; d: points elsewhere.
class WinePrefixFolder {
 public:
  WinePrefixFolder() : prefix_(temp_.path() / "prefix") {
    std::filesystem::create_directories(prefix_ / "drive_c");
    std::filesystem::create_directories(temp_.path() / "cdrom");
    std::filesystem::create_directories(prefix_ / "dosdevices");
    std::filesystem::create_symlink("../drive_c", prefix_ / "dosdevices" / "c:");
    std::filesystem::create_symlink(temp_.path() / "cdrom", prefix_ / "dosdevices" / "d:");
  }
  const std::filesystem::path& path() const { return prefix_; }

  // `relative` starts with the drive's folder: "drive_c/..." or "cdrom/...".
  std::filesystem::path Put(const std::string& relative, std::uint8_t mark) const {
    const std::filesystem::path base = relative.rfind("drive_c", 0) == 0 ? prefix_ : temp_.path();
    const std::filesystem::path file = base / relative;
    std::filesystem::create_directories(file.parent_path());
    temp_.Write(std::filesystem::relative(file, temp_.path()), std::vector<std::uint8_t>(8, mark));
    return file;
  }

 private:
  TempFolder temp_;
  std::filesystem::path prefix_;
};

}  // namespace san8::test
