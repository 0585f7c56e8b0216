#pragma once

namespace san8 {

// The two ways of writing Chinese the program speaks. Simplified is the default: names are shown
// through the code tables, and every text is in simplified Chinese. Traditional shows names as
// the game stores them (Big5, no table) and every text in traditional Chinese.
enum class Language { Simplified, Traditional };

// The language of this run; Simplified until set. One for the whole process, as a player sees
// one program.
Language CurrentLanguage();
void SetCurrentLanguage(Language language);

}  // namespace san8
