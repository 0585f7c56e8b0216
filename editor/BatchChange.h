#pragma once

#include <array>
#include <optional>
#include <string>

#include "CharacterRecord.h"
#include "CharacterValues.h"

namespace san8 {

// What 全满 puts in an ability box, and what 批量修改's 全满 sets: 99, not 100.
inline constexpr int kFilledAbility = 99;

// One change made to many characters at once (批量修改): each field either left or set.
struct BatchChange {
  std::array<std::optional<int>, record::kAbilityCount> abilities{};
  std::array<std::optional<bool>, record::kSkillCount> skills{};   // true: add, false: remove
  std::array<std::optional<int>, record::kTacticCount> tactics{};  // the level, 0..6

  // What 批量修改's dialog says, as its choices stand (BatchFormLayout, each from 0): `ability`
  // 0 不改, 1-4 one, 5 all; `abilityHow` 0 设为 `value`, 1 全满; `skill` 0 不改, 1 all, 2.. one;
  // `skillHow` 0 加上, 1 去掉; `tactic` 0 不改, 1 all, 2.. one; `level` 0 未 .. 6 极. Throws
  // FileError when a value is to be set and `value` holds no number.
  static BatchChange FromChoices(int ability, int abilityHow, const std::string& value, int skill,
                                 int skillHow, int tactic, int level);

  bool Empty() const;
  CharacterValues Apply(CharacterValues values) const;
  // "武力 → 100；技能 +猛将 －天文；战法 突击 → 极", in the window's script.
  std::string Text() const;
};

}  // namespace san8
