/*
 * Plays both the window and the player for the benchmarks, so one object can be handed to the
 * editor state as its view and as the one who answers questions. What the editor shows is kept in
 * public fields and handed back from them when it reads the window. A benchmark acts through those
 * fields: it writes to shown or batch before a click and looks at errors afterwards. Nothing
 * checks an index, so a caller must stay inside the stored sizes.
 */
#pragma once

#include "EditorView.h"
#include "PlayerQuestions.h"

// A window that keeps what it is told and nothing more, and a player who answers at once (不保存,
// yes to every change), so the figures are the editor's own.
class BenchView : public san8::EditorView, public san8::PlayerQuestions {
 public:
  void SetStatusText(const std::string& text) override { status = text; }
  void SetStatusToolTip(const std::string& text) override { toolTip = text; }
  void SetListRows(const std::vector<std::string>& texts) override { rows = texts; }
  void SetListRow(int row, const std::string& text) override {
    // Replaces a row and never adds one, so SetListRows must already have stored more than this
    // many rows.
    rows[static_cast<std::size_t>(row)] = text;
  }
  void SelectListRow(int row) override { selected = row; }
  int SelectedListRow() const override { return selected; }
  void SetEnabled(san8::form::Command, bool) override {}
  void ShowValues(const san8::CharacterValues& v) override { shown = v; }
  // Resets the values only; names, rows and the selection stay as they were.
  void ClearPanel() override { shown = {}; }
  // Returns the last values shown plus whatever a benchmark wrote into shown since, which is how
  // an edit by the player is imitated.
  san8::CharacterValues CollectValues() override { return shown; }
  std::array<std::string, 3> PanelNames() override { return names; }
  void SetPanelNames(const std::array<std::string, 3>& texts,
                     const std::array<std::string, 3>&) override {
    names = texts;
  }
  std::string NameText(int name) override { return names[static_cast<std::size_t>(name)]; }
  void SetNameText(int name, const std::string& text) override {
    names[static_cast<std::size_t>(name)] = text;
  }
  // Made from shown at each call, so an ability of 90 reads as "90".
  std::string AbilityText(int ability) override {
    return std::to_string(shown.abilities[static_cast<std::size_t>(ability)]);
  }
  // Drops the text: AbilityText goes on answering from shown, so only a write to shown changes an
  // ability here.
  void SetAbilityText(int, const std::string&) override {}
  bool SkillChosen(int skill) override { return shown.skills[static_cast<std::size_t>(skill)]; }
  void SetSkillChosen(int, bool) override {}
  int TacticLevel(int tactic) override { return shown.tactics[static_cast<std::size_t>(tactic)]; }
  void SetTacticLevel(int, int) override {}
  void ShowWindowTexts() override {}
  void ShowAbout() override {}
  void HideAbout() override {}
  void CloseWindow() override {}
  void SetMenuCaption(san8::form::Command, const std::string&) override {}
  void PutKeyboardOn(std::string_view) override {}
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  std::string ClipboardText() override { return clipboard; }
  void SetChangedMark(bool) override {}

  // Errors pile up over the whole run and are not cleared here, so a check after the timing loop
  // also sees a failure from an early iteration.
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void ShowNotice(const std::string&) override {}
  san8::UnsavedAnswer AskUnsaved(const std::string&) override {
    return san8::UnsavedAnswer::DontSave;
  }
  san8::ReadOnlyAnswer AskReadOnly(const std::filesystem::path&) override {
    return san8::ReadOnlyAnswer::Cancel;
  }
  bool OfferRestore(const san8::OpenProblem&, std::size_t) override { return false; }
  san8::CopyAnswer AskNewerRealFile(const std::filesystem::path&,
                                    const std::filesystem::path&) override {
    return san8::CopyAnswer::GameCopy;
  }
  std::optional<san8::BackupChoice> ChooseBackup(const std::vector<san8::BackupEntry>&,
                                                 san8::BackupChoice::Purpose) override {
    return std::nullopt;
  }
  bool ConfirmRestore(const san8::BackupEntry&) override { return false; }
  bool ConfirmChange(const std::string&, san8::TextId, bool) override { return true; }
  // The answer is not used up: the same change is given again until a benchmark sets another, and
  // nullopt before the first is set.
  std::optional<san8::BatchChange> AskBatch(std::size_t) override { return batch; }
  std::optional<std::filesystem::path> ChooseTableFile(bool) override { return std::nullopt; }

  std::string status;
  std::string toolTip;
  std::vector<std::string> rows;
  int selected = 0;
  san8::CharacterValues shown;
  std::array<std::string, 3> names;
  std::string clipboard;
  std::vector<std::string> errors;
  std::optional<san8::BatchChange> batch;
};
