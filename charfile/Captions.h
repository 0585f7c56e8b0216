#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "CharacterRecord.h"
#include "Texts.h"

namespace san8::captions {

// What the player reads beside each value, in the window's order, as the first text of a run
// of the table; the caption of value `i` is the text `i` places after it.
inline constexpr TextId kNamesFirst = TextId::NameSurname;
inline constexpr TextId kAbilitiesFirst = TextId::Ability1;
inline constexpr TextId kSkillsFirst = TextId::Skill1;
inline constexpr TextId kTacticsFirst = TextId::Tactic1;
// A tactic's level is the position of its name from here.
inline constexpr TextId kLevelsFirst = TextId::Level0;

inline constexpr TextId Nth(TextId first, std::size_t i) {
  return static_cast<TextId>(static_cast<std::size_t>(first) + i);
}

// In the language of this run: what the windows show.
inline std::string_view Shown(TextId first, std::size_t i) { return Tr(Nth(first, i)); }

namespace detail {
template <std::size_t N>
std::array<const char*, N> Simplified(TextId first) {
  std::array<const char*, N> texts{};
  // The table's texts are literals, so each ends in a zero.
  for (std::size_t i = 0; i < N; ++i) texts[i] = TextIn(Nth(first, i), false).data();
  return texts;
}
}  // namespace detail

// The simplified forms, whatever the language: what files such as a roster store.
inline const std::array<const char*, 3> kNames = detail::Simplified<3>(kNamesFirst);
inline const std::array<const char*, record::kAbilityCount> kAbilities =
    detail::Simplified<record::kAbilityCount>(kAbilitiesFirst);
inline const std::array<const char*, record::kSkillCount> kSkills =
    detail::Simplified<record::kSkillCount>(kSkillsFirst);
inline const std::array<const char*, record::kTacticCount> kTactics =
    detail::Simplified<record::kTacticCount>(kTacticsFirst);
inline const std::array<const char*, record::kTacticLevelMax + 1> kLevels =
    detail::Simplified<record::kTacticLevelMax + 1>(kLevelsFirst);

}  // namespace san8::captions
