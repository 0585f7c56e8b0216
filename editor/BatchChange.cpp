/*
 * Builds one change from the dialog's choices, applies it to a character's values and words it for
 * the player. Each field is optional: one without a value is left alone by Apply and left out by
 * Text. Abilities, skills and tactics are matched by position throughout, so their order must be
 * the same in the choices, the values and the captions.
 */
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

BatchChange BatchChange::FromChoices(const Choices& choices) {
  BatchChange change;
  // The number after the last ability means all of them: with four abilities, choice 2 sets only
  // the second, 5 sets all four, and 0 or 6 sets none.
  const int all = static_cast<int>(record::kAbilityCount) + 1;
  if (choices.ability >= 1 && choices.ability <= all) {
    int set = kFilledAbility;
    // The typed value is parsed only when it will be used, so leftover text in its box cannot
    // throw while no ability is chosen or the filled value is.
    if (choices.abilityHow == 0) {
      try {
        set = ParseInteger(FullWidthDigits::ToAscii(choices.value));
      } catch (const IntegerTextError&) {
        throw FileError(Tr(TextId::BadAbilityCell, {choices.value}));
      }
    }
    for (std::size_t i = 0; i < change.abilities.size(); ++i) {
      if (choices.ability == all || choices.ability == static_cast<int>(i) + 1) {
        change.abilities[i] = set;
      }
    }
  }
  for (std::size_t i = 0; i < change.skills.size() && i < choices.skills.size(); ++i) {
    if (choices.skills[i]) change.skills[i] = choices.skillHow == 0;
  }
  // A level outside the range leaves every tactic unset, whatever is ticked.
  if (choices.level >= 0 && choices.level <= record::kTacticLevelMax) {
    for (std::size_t i = 0; i < change.tactics.size() && i < choices.tactics.size(); ++i) {
      if (choices.tactics[i]) change.tactics[i] = choices.level;
    }
  }
  return change;
}

void BatchChange::TickAll(std::vector<bool>& ticks) {
  // A single missing tick is enough to tick everything: on, off, on becomes all on, and a second
  // call clears them all.
  const bool every = std::all_of(ticks.begin(), ticks.end(), [](bool tick) { return tick; });
  ticks.assign(ticks.size(), !every);
}

bool BatchChange::Empty() const {
  return NoneSet(abilities) && NoneSet(skills) && NoneSet(tactics);
}

// Works on its own copy, so the caller still holds the values from before to compare with.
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
  // When no skill is set they are all alike too, as empty optionals compare equal; the test of the
  // first one keeps that case from being worded as a change.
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
  // Tactics set to one level are said together: "战法 突击 攻城 → 极".
  for (int level = 0; level <= record::kTacticLevelMax; ++level) {
    std::string names;
    std::size_t count = 0;
    for (std::size_t i = 0; i < tactics.size(); ++i) {
      // An unset optional equals no level, so untouched tactics fall out here. Going level by
      // level gives one field per level used, lowest first.
      if (tactics[i] != level) continue;
      names += " " + std::string(captions::Shown(captions::kTacticsFirst, i));
      ++count;
    }
    if (count == 0) continue;
    if (count == tactics.size()) names = " " + std::string(Tr(TextId::BatchAll));
    add(Tr(TextId::SetField,
           {std::string(Tr(TextId::TacticsField)) + names,
            captions::Shown(captions::kLevelsFirst, static_cast<std::size_t>(level))}));
  }
  return text;
}

}  // namespace san8
