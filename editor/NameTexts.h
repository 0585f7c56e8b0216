#pragma once

#include <string>
#include <string_view>

namespace san8 {

// What the name rules say to the player (UTF-8), from the table of texts (Names.def), given in
// the language of the run. `character`, `text` and `box` are quoted as given:
// VisibleText makes what cannot be seen readable first.
class NameTexts {
 public:
  // A control character, named by its code ("U+000A").
  static std::string ControlCharacter(std::string_view code);
  // Simplified mode: a character GBK lacks, or one that has no Big5 form to save.
  static std::string NotGbk(std::string_view character);
  static std::string NoBig5Form(std::string_view character);
  // Traditional mode: a character Big5 lacks.
  static std::string NotBig5(std::string_view character);
  // A save refused for a name box's character; `reason` is one of the texts above.
  static std::string BoxRefused(std::string_view box, std::string_view reason);
  // A save refused because the whole text would not be Big5 as saved.
  static std::string BoxNotBig5(std::string_view box, std::string_view text);
};

}  // namespace san8
