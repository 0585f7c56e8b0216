#pragma once

#include <string>

#include "CharacterValues.h"
#include "Language.h"

namespace san8 {

// What a change does to one character, in the player's words and the window's script:
// "武力 97 → 100；技能 +猛将 －天文；战法 突击 贰 → 叁；字 云长 → 雲長". Empty when nothing the
// editor shows differs.
class ChangeText {
 public:
  static std::string Between(const CharacterValues& before, const CharacterValues& after,
                             Language names = CurrentLanguage());
};

}  // namespace san8
