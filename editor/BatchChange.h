#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "CharacterRecord.h"
#include "CharacterValues.h"

namespace san8 {

// What 全满 puts in an ability box, and what 批量修改's 全满 sets: 99, not 100.
inline constexpr int kFilledAbility = 99;

// One change made to many characters at once (批量修改): each field either left or set.
struct BatchChange {
  // 批量修改's dialog as its choices stand (BatchFormLayout, each from 0).
  struct Choices {
    int ability = 0;     // 0 不改, 1-4 one, 5 all
    int abilityHow = 0;  // 0 设为 `value`, 1 全满
    std::string value{};
    std::vector<bool> skills{};   // ticked, in the skills' order
    int skillHow = 0;             // 0 加上, 1 去掉
    std::vector<bool> tactics{};  // ticked, in the tactics' order
    int level = 0;                // 0 未 .. 6 极
  };

  std::array<std::optional<int>, record::kAbilityCount> abilities{};
  std::array<std::optional<bool>, record::kSkillCount> skills{};   // true: add, false: remove
  std::array<std::optional<int>, record::kTacticCount> tactics{};  // the level, 0..6

  // Throws FileError when a value is to be set and `value` holds no number.
  static BatchChange FromChoices(const Choices& choices);
  // What 全选 does to a list of ticks: ticks every one, or clears them all when all were.
  static void TickAll(std::vector<bool>& ticks);

  bool Empty() const;
  CharacterValues Apply(CharacterValues values) const;
  // "武力 → 100；技能 +猛将 －天文；战法 突击 攻城 → 极", in the window's script.
  std::string Text() const;
};

}  // namespace san8
