#pragma once

#include <array>

#include "CharacterRecord.h"

namespace san8::captions {

// What the player reads beside each value, in the window's order. Every front-end names the
// values with these.
inline constexpr std::array<const char*, 3> kNames = {"姓", "名", "字"};

inline constexpr std::array<const char*, record::kAbilityCount> kAbilities = {"武力", "智力",
                                                                               "政治", "魅力"};

inline constexpr std::array<const char*, record::kSkillCount> kSkills = {
    "猛将", "智囊", "智略", "人德", "威风", "耕作", "商才", "筑城", "警备", "发明", "辩才",
    "反计", "挑拨", "混乱", "造谣", "步兵", "骑兵", "弩兵", "水军", "侦察", "天文", "医学"};

inline constexpr std::array<const char*, record::kTacticCount> kTactics = {
    "突击", "乱击", "搅乱", "奇袭", "枪阵", "车悬", "火箭", "齐射",
    "乱射", "箭岚", "激流", "烈火", "落石", "妖术", "攻城"};

// A tactic's level is the position of its name here.
inline constexpr std::array<const char*, record::kTacticLevelMax + 1> kLevels = {
    "未", "壹", "贰", "叁", "肆", "伍", "极"};

}  // namespace san8::captions
