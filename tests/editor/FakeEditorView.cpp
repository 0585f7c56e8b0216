/*
 * Keeps the fake window's state in plain members and answers the editor's questions from queues
 * the test fills beforehand. Shown values are split: names and abilities become texts, skills and
 * tactics stay in `panel`, and collecting joins them again, with `shown` supplying the earlier
 * name bytes. Questions are recorded before an answer is taken from the front of its queue; an
 * empty queue fails the test and declines. Clicks and edits travel back to the editor through
 * `state`, if it is set.
 */
#include "FakeEditorView.h"

#include <gtest/gtest.h>

#include "CharacterText.h"
#include "EditorState.h"
#include "IntegerText.h"
#include "NameError.h"
#include "NameText.h"

namespace san8::test {

void FakeEditorView::SetListRows(const std::vector<std::string>& texts) {
  rows = texts.empty() ? std::vector<std::string>{""} : texts;
  // Set directly rather than through SelectListRow, so refilling the list reports no click.
  selectedRow = 0;
}

void FakeEditorView::SelectListRow(int row) {
  const bool changed = row != selectedRow;
  // Stored before the click is reported, because the handler reads the selected row. If it selects
  // this same row again, nothing has changed and the calls do not recurse.
  selectedRow = row;
  if (changed && state != nullptr) state->StringGridClick();
}

bool FakeEditorView::IsEnabled(form::Command command) const {
  // A command that was never set counts as disabled.
  auto it = enabled.find(command);
  return it != enabled.end() && it->second;
}

void FakeEditorView::ShowValues(const CharacterValues& values) {
  ++showCount;
  const CharacterText text = CharacterText::Of(values);
  panel = values;
  shown = values;
  // Skills and tactics are new here while the name and ability texts are still the old ones, so an
  // editor comparing them now would see a change the player never made.
  if (reportsFilling) Edited();
  names = text.names;
  abilityTexts = text.abilities;
}

void FakeEditorView::ClearPanel() {
  const CharacterText text = CharacterText::Blank();
  panel = CharacterValues{};
  panel.tactics = text.tactics;
  // With no character shown, names typed later have no earlier bytes to fall back on.
  shown.reset();
  names = text.names;
  abilityTexts = text.abilities;
}

void FakeEditorView::SetPanelNames(const std::array<std::string, 3>& texts,
                                   const std::array<std::string, 3>& big5) {
  names = texts;
  // Names can arrive while no character is shown; blank values then give their Big5 bytes a place.
  if (!shown) shown = CharacterValues{};
  shown->surname = big5[0];
  shown->given_name = big5[1];
  shown->courtesy_name = big5[2];
  if (reportsFilling) Edited();
}

CharacterValues FakeEditorView::CollectValues() {
  CharacterText text;
  text.names = names;
  text.abilities = abilityTexts;
  text.skills = panel.skills;
  text.tactics = panel.tactics;
  // A conversion error passes on to the caller, unlike in PanelValues.
  return text.ToValues(shown);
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

ReadOnlyAnswer FakeEditorView::AskReadOnly(const std::filesystem::path& file) {
  readOnlyAsked.push_back(file);
  if (readOnlyAnswers.empty()) {
    ADD_FAILURE() << "asked about the read-only file " << file << " unexpectedly";
    return ReadOnlyAnswer::Cancel;
  }
  const ReadOnlyAnswer answer = readOnlyAnswers.front();
  readOnlyAnswers.erase(readOnlyAnswers.begin());
  return answer;
}

std::optional<BackupChoice> FakeEditorView::ChooseBackup(const std::vector<BackupEntry>& entries,
                                                         BackupChoice::Purpose purpose) {
  offered.push_back(entries);
  purposes.push_back(purpose);
  if (whileChoosing) whileChoosing();
  if (choices.empty()) {
    ADD_FAILURE() << "offered the backups unexpectedly";
    return std::nullopt;
  }
  const std::optional<std::string> choice = choices.front();
  choices.erase(choices.begin());
  if (!choice) return std::nullopt;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].path.filename().string() != *choice) continue;
    BackupChoice chosen{i, std::nullopt};
    // Taken only once an entry is found, so a cancelled offer uses up no ticks. Without ticks
    // `characters` stays empty, meaning the whole file.
    if (!tickedSlots.empty()) {
      chosen.characters = tickedSlots.front();
      tickedSlots.erase(tickedSlots.begin());
    }
    return chosen;
  }
  ADD_FAILURE() << *choice << " is not among the backups offered";
  return std::nullopt;
}

bool FakeEditorView::ConfirmRestore(const BackupEntry& entry) {
  confirmed.push_back(entry);
  if (confirmations.empty()) {
    ADD_FAILURE() << "asked to confirm a restore unexpectedly";
    return false;
  }
  const bool answer = confirmations.front();
  confirmations.erase(confirmations.begin());
  return answer;
}

bool FakeEditorView::ConfirmChange(const std::string& text, TextId button, bool changeIsDefault) {
  changeQuestions.push_back({text, button, changeIsDefault});
  if (whileConfirming) whileConfirming();
  if (changeAnswers.empty()) {
    ADD_FAILURE() << "asked to confirm a change unexpectedly: " << text;
    return false;
  }
  const bool answer = changeAnswers.front();
  changeAnswers.erase(changeAnswers.begin());
  return answer;
}

void FakeEditorView::Edited() {
  if (state != nullptr) state->PanelEdited();
}

void FakeEditorView::ClickRow(int row) {
  // Reports the click even when the row is already selected, which SelectListRow does not.
  selectedRow = row;
  if (state != nullptr) state->StringGridClick();
}

void FakeEditorView::Scribble() {
  names = {"edit", "ed", "e"};
  panel.skills.fill(true);
  panel.tactics.fill(-1);
  abilityTexts = {"1", "2", "3", "4"};
  Edited();
}

CharacterValues FakeEditorView::PanelValues() const {
  // The copy's skills and tactics are current, but its names and abilities may date from the last
  // ShowValues, so both are replaced below.
  CharacterValues values = panel;
  for (std::size_t i = 0; i < abilityTexts.size(); ++i) {
    try {
      values.abilities[i] = ParseInteger(abilityTexts[i]);
    } catch (const IntegerTextError&) {
      values.abilities[i] = 0;
    }
  }
  // Same order as the name boxes, so names[1] goes to given_name.
  constexpr std::array<std::string CharacterValues::*, 3> kNames = {
      &CharacterValues::surname, &CharacterValues::given_name, &CharacterValues::courtesy_name};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    std::optional<std::string> was;
    if (shown) was = (*shown).*kNames[i];
    try {
      values.*kNames[i] = NameText::ToBig5(names[i], was, "名");
    } catch (const NameError&) {
      values.*kNames[i] = names[i];
    }
  }
  return values;
}

}  // namespace san8::test
