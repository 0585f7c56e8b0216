#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace san8::test {

// A Wine prefix as Wine lays it out, in a temporary folder of its own: drive c: is a link to
// ../drive_c, d: a link to the folder "cdrom" beside the prefix.
class WinePrefixFolder {
 public:
  WinePrefixFolder();

  const std::filesystem::path& path() const { return prefix_; }
  // The temporary folder that holds the prefix, for files that belong outside it.
  const TempFolder& folder() const { return temp_; }

  // Writes a file on a drive and returns its path; `relative` starts with the drive's folder:
  // "drive_c/..." or "cdrom/...".
  std::filesystem::path Write(const std::string& relative,
                              const std::vector<std::uint8_t>& bytes) const;
  // The same with eight bytes of `mark`, which tell the files apart.
  std::filesystem::path Put(const std::string& relative, std::uint8_t mark) const;

 private:
  TempFolder temp_;
  std::filesystem::path prefix_;
};

}  // namespace san8::test
