/*
 * Carries three name texts from one script to the other by way of the Big5 bytes each would be
 * saved as.
 */
#include "PanelNames.h"

#include "NameError.h"
#include "NameText.h"

namespace san8 {

void PanelNames::Filled(const CharacterValues& values) {
  big5_ = {values.surname, values.given_name, values.courtesy_name};
  left_ = {};
}

PanelNames::Shown PanelNames::Switch(const Texts& texts, Language from, Language to) {
  Shown shown{texts, big5_};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string big5;
    try {
      big5 = NameText::ToBig5(texts[i], big5_[i], "", from);
    } catch (const NameError&) {
      left_[i].reset();
      continue;
    }
    // An edit that changes the bytes fails this test, so the name is then shown afresh from them.
    const bool back = left_[i] && left_[i]->language == to && left_[i]->big5 == big5;
    shown.texts[i] = back ? left_[i]->text : NameText::Show(big5, to);
    left_[i] = Left{texts[i], from, big5};
    big5_[i] = big5;
  }
  shown.big5 = big5_;
  return shown;
}

}  // namespace san8
