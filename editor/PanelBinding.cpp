/*
 * Moves a character between a view's controls and CharacterValues, with CharacterText as the form
 * in between. Show and Clear fill the controls first and set shown_ after; Collect reads the
 * controls back and hands shown_ to ToValues. SetNames replaces the names alone, together with the
 * bytes they stand for.
 */
#include "PanelBinding.h"

#include "EditorView.h"

namespace san8 {

namespace {

constexpr int kNames = 3;
constexpr int kAbilities = static_cast<int>(record::kAbilityCount);
constexpr int kSkills = static_cast<int>(record::kSkillCount);
constexpr int kTactics = static_cast<int>(record::kTacticCount);

}  // namespace

void PanelBinding::Show(const CharacterValues& values) {
  ShowText(CharacterText::Of(values));
  // Set only once the controls are filled: a Collect called from a change report during ShowText
  // still works against the character shown before.
  shown_ = values;
}

void PanelBinding::Clear() {
  ShowText(CharacterText::Blank());
  shown_.reset();
}

void PanelBinding::ShowText(const CharacterText& text) {
  // In this order: a window that reports each change looks at the panel half-filled, and the
  // editor tells that apart.
  for (int i = 0; i < kAbilities; ++i) view_.SetAbilityText(i, text.abilities[i]);
  for (int i = 0; i < kNames; ++i) view_.SetNameText(i, text.names[i]);
  for (int k = 0; k < kTactics; ++k) view_.SetTacticLevel(k, text.tactics[k]);
  for (int k = 0; k < kSkills; ++k) view_.SetSkillChosen(k, text.skills[k]);
}

CharacterValues PanelBinding::Collect() const {
  CharacterText text;
  for (int i = 0; i < kAbilities; ++i) text.abilities[i] = view_.AbilityText(i);
  for (int k = 0; k < kTactics; ++k) text.tactics[k] = view_.TacticLevel(k);
  for (int k = 0; k < kSkills; ++k) text.skills[k] = view_.SkillChosen(k);
  text.names = Names();
  return text.ToValues(shown_);
}

std::array<std::string, 3> PanelBinding::Names() const {
  std::array<std::string, 3> names;
  for (int i = 0; i < kNames; ++i) names[i] = view_.NameText(i);
  return names;
}

void PanelBinding::SetNames(const std::array<std::string, 3>& names,
                            const std::array<std::string, 3>& big5) {
  for (int i = 0; i < kNames; ++i) view_.SetNameText(i, names[i]);
  // With no character shown, blank values carry the name bytes, and Collect then passes a value
  // instead of nothing.
  if (!shown_) shown_ = CharacterValues{};
  shown_->surname = big5[0];
  shown_->given_name = big5[1];
  shown_->courtesy_name = big5[2];
}

}  // namespace san8
