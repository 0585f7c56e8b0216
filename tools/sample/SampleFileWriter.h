#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CharacterValues.h"

namespace san8 {

// Makes a small svd_sys.sav to look at and to measure with: a 24-byte header, 128 slots, a dozen
// well-known characters in scattered slots and every other slot empty.
class SampleFileWriter {
 public:
  struct Character {
    std::int32_t slot;
    CharacterValues values;  // names in Big5
  };

  // The characters, their names already in Big5.
  static std::vector<Character> Characters();
  // The whole file.
  static std::vector<std::uint8_t> Bytes();
  // Writes the file; throws std::runtime_error when it cannot.
  static void Write(const std::filesystem::path& path);
};

}  // namespace san8
