#include "FakeEditorView.h"

#include <gtest/gtest.h>

#include "EditorState.h"
#include "IntegerText.h"

namespace san8::test {

void FakeEditorView::SetListRows(const std::vector<std::string>& gbkRows) {
  rows = gbkRows.empty() ? std::vector<std::string>{""} : gbkRows;
  selectedRow = 0;
}

void FakeEditorView::SelectListRow(int row) {
  const bool changed = row != selectedRow;
  selectedRow = row;
  if (changed && state != nullptr) state->StringGridClick();
}

bool FakeEditorView::IsEnabled(Control control) const {
  auto it = enabled.find(control);
  return it != enabled.end() && it->second;
}

void FakeEditorView::ShowValues(const CharacterValues& values) {
  ++showCount;
  panel = values;
  if (reportsFilling) Edited();
  for (std::size_t i = 0; i < abilityTexts.size(); ++i) {
    abilityTexts[i] = std::to_string(values.abilities[i]);
  }
}

CharacterValues FakeEditorView::CollectValues() {
  CharacterValues values = panel;
  for (std::size_t i = 0; i < abilityTexts.size(); ++i) {
    values.abilities[i] = ParseInteger(abilityTexts[i]);
  }
  return values;
}

UnsavedAnswer FakeEditorView::AskUnsaved(const std::string& characterName) {
  asked.push_back(characterName);
  if (answers.empty()) {
    ADD_FAILURE() << "asked about unsaved changes of " << characterName << " unexpectedly";
    return UnsavedAnswer::Cancel;
  }
  const UnsavedAnswer answer = answers.front();
  answers.erase(answers.begin());
  return answer;
}

void FakeEditorView::Edited() {
  if (state != nullptr) state->PanelEdited();
}

void FakeEditorView::ClickRow(int row) {
  selectedRow = row;
  if (state != nullptr) state->StringGridClick();
}

void FakeEditorView::Scribble() {
  panel.surname = "edit";
  panel.given_name = "ed";
  panel.courtesy_name = "e";
  panel.skills.fill(true);
  panel.tactics.fill(-1);
  abilityTexts = {"1", "2", "3", "4"};
  Edited();
}

CharacterValues FakeEditorView::PanelValues() const {
  CharacterValues values = panel;
  for (std::size_t i = 0; i < abilityTexts.size(); ++i) {
    try {
      values.abilities[i] = ParseInteger(abilityTexts[i]);
    } catch (const IntegerTextError&) {
      values.abilities[i] = 0;
    }
  }
  return values;
}

}  // namespace san8::test
