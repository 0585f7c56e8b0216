#include "CharacterText.h"

#include "Captions.h"
#include "IntegerText.h"
#include "NameText.h"

namespace san8 {

namespace {

// The three names in the order of the boxes, as pointers into `values`.
template <class Values>
auto NamesOf(Values& values) {
  return std::array{&values.surname, &values.given_name, &values.courtesy_name};
}

}  // namespace

CharacterText CharacterText::Of(const CharacterValues& values, Language language) {
  CharacterText text;
  const auto names = NamesOf(values);
  for (std::size_t i = 0; i < names.size(); ++i)
    text.names[i] = NameText::Show(*names[i], language);
  for (std::size_t i = 0; i < text.abilities.size(); ++i) {
    text.abilities[i] = std::to_string(values.abilities[i]);
  }
  text.skills = values.skills;
  text.tactics = values.tactics;
  return text;
}

CharacterText CharacterText::Blank() {
  CharacterText text;
  text.tactics.fill(-1);
  return text;
}

CharacterValues CharacterText::ToValues(const std::optional<CharacterValues>& shown,
                                        Language language) const {
  CharacterValues values;
  // The first box that holds no number ends the reading, and with it the save.
  for (std::size_t i = 0; i < abilities.size(); ++i)
    values.abilities[i] = ParseInteger(abilities[i]);
  values.tactics = tactics;
  values.skills = skills;
  const auto stored = NamesOf(values);
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::optional<std::string> shownBig5;
    if (shown) shownBig5 = *NamesOf(*shown)[i];
    *stored[i] =
        NameText::ToBig5(names[i], shownBig5, captions::Shown(captions::kNamesFirst, i), language);
  }
  return values;
}

}  // namespace san8
