#pragma once

#include <optional>
#include <string_view>

namespace san8 {

// The two ways of writing Chinese the program speaks. Simplified is the default: names are shown
// through the code tables, and every text is in simplified Chinese. Traditional shows names as
// the game stores them (Big5, no table) and every text in traditional Chinese.
enum class Language { Simplified, Traditional };

// The language of this run; Simplified until set. One for the whole process, as a player sees
// one program.
Language CurrentLanguage();
void SetCurrentLanguage(Language language);

// The language a name such as "zh_TW" stands for: zh_TW, zh_HK and zh_MO are traditional, zh_CN
// and zh_SG simplified; "-" may stand for "_", and case does not count. Nothing for any other.
std::optional<Language> LanguageNamed(std::string_view name);

}  // namespace san8
