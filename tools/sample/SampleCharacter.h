#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CharacterValues.h"

namespace san8 {

// A character as it is written down for a sample file or a test fixture: names in UTF-8
// (traditional Chinese), skills by number.
struct SampleCharacter {
  std::int32_t slot;
  std::string surname;
  std::string givenName;
  std::string courtesyName;
  std::array<std::int32_t, 4> abilities;  // 武力 智力 政治 魅力
  std::vector<int> skills;                // skill numbers 1..22
  std::array<int, 15> tactics;            // levels 0..6

  // The values as the file holds them, the names in Big5.
  CharacterValues Values() const;
};

}  // namespace san8
