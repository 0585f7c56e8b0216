#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace san8 {

namespace record {
inline constexpr std::size_t kSize = 148;
}  // namespace record

// One 148-byte character slot of svd_sys.sav, exactly as it stands in the file.
// The editor interprets only the ranges named below; everything else is the game's
// and must survive a save byte for byte.
using CharacterRecord = std::array<std::uint8_t, record::kSize>;

namespace record {

// Text fields: Big5 text ended by a zero byte.
inline constexpr std::size_t kSurname = 0;       // 0..4, byte 0 doubles as the occupancy mark
inline constexpr std::size_t kGivenName = 5;     // 5..9
inline constexpr std::size_t kCourtesyName = 10; // 10..14
inline constexpr std::size_t kNameFieldSize = 5;
inline constexpr std::size_t kMaxNameBytes = 4;
// 15..25 unused by the editor
inline constexpr std::size_t kFullName = 26;     // 26..34: surname + given name + zero
inline constexpr std::size_t kFullNameEnd = 34;
// 35..36 unused by the editor
inline constexpr std::size_t kAbilities = 37;    // 37..40: 武力 智力 政治 魅力, signed bytes
inline constexpr std::size_t kAbilityCount = 4;
// 41..61 unused by the editor
inline constexpr std::size_t kAbilityCopy = 62;  // 62..65: written, never read
// 66..116 unused by the editor
inline constexpr std::size_t kSkillBits = 117;   // 117..119
inline constexpr std::size_t kSkillCount = 22;
inline constexpr std::size_t kTactics = 120;     // 120..127: one nibble per tactic, level + 7
inline constexpr std::size_t kTacticCount = 15;
// 128..147 unused by the editor

inline constexpr int kMaxAbility = 100;
inline constexpr int kTacticLevelMax = 6;

}  // namespace record
}  // namespace san8
