#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "CharacterRecord.h"

namespace san8 {

// What the window edits of one character, in the record's own encoding.
struct CharacterValues {
  std::string surname;        // Big5 bytes, at most 4 (a name ends at its first zero byte)
  std::string given_name;     // Big5 bytes, at most 4
  std::string courtesy_name;  // Big5 bytes, at most 4
  std::array<std::int32_t, record::kAbilityCount> abilities{};  // 武力, 智力, 政治, 魅力
  std::array<bool, record::kSkillCount> skills{};               // skill 1..22 at index 0..21
  std::array<int, record::kTacticCount> tactics{};              // 0..6; -1 = none chosen

  bool operator==(const CharacterValues&) const = default;
};

}  // namespace san8
