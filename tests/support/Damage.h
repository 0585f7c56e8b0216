#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "BinaryFile.h"

namespace san8::test {

// What a crash or a full disk leaves of the game's file: its first `keep` bytes (garbage after
// them when `keep` is past its end), or nothing at all. Stands alone beside BinaryFile.
struct Damage {
  const char* label;
  std::size_t keep;
  bool gone = false;

  // Leaves `file`, which holds `whole`, so damaged; gives what it holds then (nothing if gone).
  std::vector<std::uint8_t> On(const std::filesystem::path& file,
                               std::vector<std::uint8_t> whole) const {
    whole.resize(keep, 0xEE);
    BinaryFile::Write(file, whole);
    if (!gone) return whole;
    std::filesystem::remove(file);
    return {};
  }
};

}  // namespace san8::test
