#pragma once

#include <array>
#include <optional>
#include <string>

#include "CharacterRecord.h"
#include "CharacterValues.h"
#include "Language.h"

namespace san8 {

// One character as the player sees and types it: the texts of the names and abilities, the
// skills and the tactic levels. Every front-end shows a character through this and reads the
// player's edits back through it, so all of them store the same bytes for the same edit.
struct CharacterText {
  std::array<std::string, 3> names;                          // 姓 名 字, UTF-8
  std::array<std::string, record::kAbilityCount> abilities;  // as typed
  std::array<bool, record::kSkillCount> skills{};
  std::array<int, record::kTacticCount> tactics{};  // 0..6; -1 = none chosen

  // The texts shown for a character read from the file, its names in `language`.
  static CharacterText Of(const CharacterValues& values, Language language = CurrentLanguage());

  // The panel with no character: blank boxes, no skill, no tactic level chosen.
  static CharacterText Blank();

  // The values to save. `shown` is the character the texts were shown from, if any: a name
  // left as shown keeps its stored bytes. Throws IntegerTextError for the first ability, in the
  // order 武力 智力 政治 魅力, that is no whole number, then NameError for the first name that
  // cannot be stored. The names are read in `language`.
  CharacterValues ToValues(const std::optional<CharacterValues>& shown,
                           Language language = CurrentLanguage()) const;

  bool operator==(const CharacterText&) const = default;
};

}  // namespace san8
