#include "BatchChange.h"

#include <algorithm>

#include "Captions.h"
#include "FileError.h"
#include "FullWidthDigits.h"
#include "IntegerText.h"
#include "Texts.h"

namespace san8 {

namespace {

template <class T, std::size_t N>
bool NoneSet(const std::array<std::optional<T>, N>& fields) {
  return std::none_of(fields.begin(), fields.end(),
                      [](const auto& field) { return field.has_value(); });
}

}  // namespace

BatchChange BatchChange::FromChoices(int ability, int abilityHow, const std::string& value,
                                     int skill, int skillHow, int tactic, int level) {
  BatchChange change;
  if (ability >= 1 && ability <= static_cast<int>(record::kAbilityCount) + 1) {
    int set = kFilledAbility;
    if (abilityHow == 0) {
      try {
        set = ParseInteger(FullWidthDigits::ToAscii(value));
      } catch (const IntegerTextError&) {
        throw FileError(Tr(TextId::BadAbilityCell, {value}));
      }
    }
    for (std::size_t i = 0; i < change.abilities.size(); ++i) {
      if (ability == static_cast<int>(record::kAbilityCount) + 1 ||
          ability == static_cast<int>(i) + 1) {
        change.abilities[i] = set;
      }
    }
  }
  if (skill >= 1 && skill <= static_cast<int>(record::kSkillCount) + 1) {
    for (std::size_t i = 0; i < change.skills.size(); ++i) {
      if (skill == 1 || skill == static_cast<int>(i) + 2) change.skills[i] = skillHow == 0;
    }
  }
  if (tactic >= 1 && tactic <= static_cast<int>(record::kTacticCount) + 1 && level >= 0 &&
      level <= record::kTacticLevelMax) {
    for (std::size_t i = 0; i < change.tactics.size(); ++i) {
      if (tactic == 1 || tactic == static_cast<int>(i) + 2) change.tactics[i] = level;
    }
  }
  return change;
}

bool BatchChange::Empty() const {
  return NoneSet(abilities) && NoneSet(skills) && NoneSet(tactics);
}

CharacterValues BatchChange::Apply(CharacterValues values) const {
  for (std::size_t i = 0; i < abilities.size(); ++i) {
    if (abilities[i]) values.abilities[i] = *abilities[i];
  }
  for (std::size_t i = 0; i < skills.size(); ++i) {
    if (skills[i]) values.skills[i] = *skills[i];
  }
  for (std::size_t i = 0; i < tactics.size(); ++i) {
    if (tactics[i]) values.tactics[i] = *tactics[i];
  }
  return values;
}

std::string BatchChange::Text() const {
  std::string text;
  const auto add = [&](const std::string& field) {
    text += (text.empty() ? "" : std::string(Tr(TextId::FieldSeparator))) + field;
  };
  for (std::size_t i = 0; i < abilities.size(); ++i) {
    if (!abilities[i]) continue;
    add(Tr(TextId::SetField,
           {captions::Shown(captions::kAbilitiesFirst, i), std::to_string(*abilities[i])}));
  }
  std::string skillText;
  // All 22 alike: said in one word.
  const bool allSkills = std::all_of(skills.begin(), skills.end(),
                                     [&](const auto& skill) { return skill == skills.front(); });
  if (allSkills && skills.front()) {
    skillText = " " + Tr(*skills.front() ? TextId::SkillAdded : TextId::SkillRemoved,
                         {Tr(TextId::BatchAll)});
  }
  for (std::size_t i = 0; i < skills.size() && !(allSkills && skills.front()); ++i) {
    if (!skills[i]) continue;
    skillText += " " + Tr(*skills[i] ? TextId::SkillAdded : TextId::SkillRemoved,
                          {captions::Shown(captions::kSkillsFirst, i)});
  }
  if (!skillText.empty()) add(std::string(Tr(TextId::SkillsField)) + skillText);
  const bool allTactics = std::all_of(tactics.begin(), tactics.end(), [&](const auto& tactic) {
    return tactic == tactics.front();
  });
  if (allTactics && tactics.front()) {
    add(Tr(TextId::SetField,
           {std::string(Tr(TextId::TacticsField)) + " " + std::string(Tr(TextId::BatchAll)),
            captions::Shown(captions::kLevelsFirst, static_cast<std::size_t>(*tactics.front()))}));
    return text;
  }
  for (std::size_t i = 0; i < tactics.size(); ++i) {
    if (!tactics[i]) continue;
    add(Tr(TextId::SetField,
           {std::string(Tr(TextId::TacticsField)) + " " +
                std::string(captions::Shown(captions::kTacticsFirst, i)),
            captions::Shown(captions::kLevelsFirst, static_cast<std::size_t>(*tactics[i]))}));
  }
  return text;
}

}  // namespace san8
