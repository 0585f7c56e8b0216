#pragma once

#include <array>
#include <optional>
#include <string>

#include "CharacterValues.h"
#include "Language.h"

namespace san8 {

// The three name boxes across a change of the run's language. A switch shows each name from the
// bytes its save would store as the player left it, never by converting the shown text between
// the two scripts (余 typed in traditional is no 餘 after a trip through simplified); on the way
// back to the script a name was left in, the text comes back as it was left.
class PanelNames {
 public:
  using Texts = std::array<std::string, 3>;
  // What the boxes show after a switch, and the Big5 bytes each text stands for: a text still
  // equal to what those bytes show is saved as them.
  struct Shown {
    Texts texts;
    Texts big5;
  };

  // The panel was filled from `values`: a name left as shown keeps these bytes.
  void Filled(const CharacterValues& values);
  // The boxes hold `texts`, typed or shown in `from`; what they show in `to`. A text that cannot
  // be stored in `from` stays as it is, with the bytes it stood for before.
  Shown Switch(const Texts& texts, Language from, Language to);

 private:
  // A name as the player left it before a switch: the text, its script, what it saves as.
  struct Left {
    std::string text;
    Language language;
    std::string big5;
  };
  Texts big5_;
  std::array<std::optional<Left>, 3> left_;
};

}  // namespace san8
