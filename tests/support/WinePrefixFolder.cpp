/*
 * Builds a temporary Wine prefix and writes test files on its drives, choosing the place from the
 * start of the relative path.
 */
#include "WinePrefixFolder.h"

namespace san8::test {

namespace {
constexpr const char* kPrefixName = "prefix";
}

WinePrefixFolder::WinePrefixFolder() : prefix_(temp_.path() / kPrefixName) {
  std::filesystem::create_directories(prefix_ / "drive_c");
  std::filesystem::create_directories(temp_.path() / "cdrom");
  std::filesystem::create_directories(prefix_ / "dosdevices");
  // A relative link target resolves from the link's own folder, dosdevices, so this reaches
  // drive_c inside the prefix.
  std::filesystem::create_symlink("../drive_c", prefix_ / "dosdevices" / "c:");
  std::filesystem::create_symlink(temp_.path() / "cdrom", prefix_ / "dosdevices" / "d:");
}

std::filesystem::path WinePrefixFolder::Write(const std::string& relative,
                                              const std::vector<std::uint8_t>& bytes) const {
  const std::filesystem::path onDrive(relative);
  // "drive_c/a" lands in prefix/drive_c/a, while "cdrom/a" stays beside the prefix, where d:
  // points.
  const bool onDriveC = relative.rfind("drive_c", 0) == 0;
  return temp_.Write(onDriveC ? kPrefixName / onDrive : onDrive, bytes);
}

std::filesystem::path WinePrefixFolder::Put(const std::string& relative, std::uint8_t mark) const {
  return Write(relative, std::vector<std::uint8_t>(8, mark));
}

}  // namespace san8::test
