/*
 * Compares two sets of a character's values and joins the differences into one line: names,
 * abilities, skills, then tactics. The skills that differ share one field, while each tactic gets
 * its own.
 */
#include "ChangeText.h"

#include <cstddef>
#include <vector>

#include "Captions.h"
#include "NameText.h"
#include "Texts.h"

namespace san8 {

namespace {

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : std::string(separator)) + part;
  return text;
}

// An empty name gets a wording of its own, so that a name added or removed does not leave one side
// of the change blank.
std::string NameShown(const std::string& big5, Language names) {
  return big5.empty() ? std::string(Tr(TextId::EmptyName)) : NameText::Show(big5, names);
}

// A level as the tactic lists show it; none chosen (only in a panel) as a dash.
std::string Level(int level) {
  // Checked before the cast: -1 as std::size_t would be a huge caption index.
  if (level < 0 || level > record::kTacticLevelMax) return "—";
  return std::string(captions::Shown(captions::kLevelsFirst, static_cast<std::size_t>(level)));
}

}  // namespace

std::string ChangeText::Between(const CharacterValues& before, const CharacterValues& after,
                                Language names) {
  std::vector<std::string> fields;
  // Pointers let one loop serve the three names without copying them. Their order must follow the
  // captions from kNamesFirst on, as the index picks both.
  const std::string* was[] = {&before.surname, &before.given_name, &before.courtesy_name};
  const std::string* now[] = {&after.surname, &after.given_name, &after.courtesy_name};
  for (std::size_t i = 0; i < 3; ++i) {
    // The stored Big5 bytes are compared, not the text shown in the chosen script.
    if (*was[i] == *now[i]) continue;
    fields.push_back(
        Tr(TextId::FieldChange, {captions::Shown(captions::kNamesFirst, i),
                                 NameShown(*was[i], names), NameShown(*now[i], names)}));
  }
  for (std::size_t i = 0; i < before.abilities.size(); ++i) {
    if (before.abilities[i] == after.abilities[i]) continue;
    fields.push_back(Tr(TextId::FieldChange,
                        {captions::Shown(captions::kAbilitiesFirst, i),
                         std::to_string(before.abilities[i]), std::to_string(after.abilities[i])}));
  }
  std::string skills;
  for (std::size_t i = 0; i < before.skills.size(); ++i) {
    // Only a skill that flipped gets this far, so its state afterwards alone tells whether it was
    // added or removed.
    if (before.skills[i] == after.skills[i]) continue;
    skills += " " + Tr(after.skills[i] ? TextId::SkillAdded : TextId::SkillRemoved,
                       {captions::Shown(captions::kSkillsFirst, i)});
  }
  if (!skills.empty()) fields.push_back(std::string(Tr(TextId::SkillsField)) + skills);
  for (std::size_t i = 0; i < before.tactics.size(); ++i) {
    if (before.tactics[i] == after.tactics[i]) continue;
    fields.push_back(
        Tr(TextId::FieldChange, {std::string(Tr(TextId::TacticsField)) + " " +
                                     std::string(captions::Shown(captions::kTacticsFirst, i)),
                                 Level(before.tactics[i]), Level(after.tactics[i])}));
  }
  return Joined(fields, Tr(TextId::FieldSeparator));
}

}  // namespace san8
