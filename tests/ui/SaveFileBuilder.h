#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CharacterRecord.h"

namespace san8::test {

// Makes an svd_sys.sav whose every byte the editor does not own is noise: the header, the
// empty slots behind their zero first byte, the unread bytes of each record and a tail after
// the slot area. A save that touches more than it should cannot go unnoticed.
class SaveFileBuilder {
 public:
  struct Character {
    std::int32_t slot;
    std::string surname;  // UTF-8, traditional; stored as Big5
    std::string givenName;
    std::string courtesyName;
    std::array<std::int32_t, 4> abilities;
    std::vector<int> skills;  // skill numbers 1..22
    std::array<int, 15> tactics;
  };

  static std::vector<std::uint8_t> Bytes(const std::vector<Character>& characters, unsigned seed);
  // The 148 bytes of one slot of a file's bytes.
  static CharacterRecord Slot(const std::vector<std::uint8_t>& bytes, std::int32_t slot);
};

}  // namespace san8::test
