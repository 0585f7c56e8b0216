#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CharacterValues.h"
#include "EditorView.h"
#include "PlayerQuestions.h"

namespace san8 {
class EditorState;
}

namespace san8::test {

// A window made of plain members, and the player who answers its questions. Like the real panel it
// keeps the ability boxes as texts and reads them back through the integer conversion; like the
// real list it reports a change of the selected row made by the program as a click.
class FakeEditorView : public EditorView, public PlayerQuestions {
 public:
  std::string status;
  std::string statusToolTip;
  std::vector<std::string> rows{""};  // UTF-8
  int selectedRow = 0;
  std::map<form::Command, bool> enabled;  // every control disabled at start
  CharacterValues panel;                  // skills and tactics as the panel holds them
  // The name boxes (UTF-8) and the ability boxes, as texts: a name left as shown saves the
  // bytes it was shown from, as in the real panel.
  std::array<std::string, 3> names;
  std::array<std::string, 4> abilityTexts;
  // What ShowValues last put in.
  std::optional<CharacterValues> shown;
  int showCount = 0;
  EditorState* state = nullptr;
  // The answers the player gives to the questions about unsaved changes, in order; a question
  // with none left fails the test and is answered Cancel.
  std::vector<UnsavedAnswer> answers;
  std::vector<std::string> asked;  // the names asked about
  bool changedMark = false;
  std::vector<bool> marks;  // every mark set, in order
  // Reports an edit half-way through filling the panel, as widgets that signal every change do.
  bool reportsFilling = false;
  // The backups the editor offered, at each offer.
  std::vector<std::vector<BackupEntry>> offered;
  // The entry the player chooses among them, at each offer: its path's file name, or nothing to
  // cancel. An offer with no choice left fails the test and is cancelled.
  std::vector<std::optional<std::string>> choices;
  // The slots the player ticks in the entry chosen, at each offer; none left: the whole file.
  std::vector<std::vector<std::int32_t>> tickedSlots;
  // What each offer was for.
  std::vector<BackupChoice::Purpose> purposes;
  // The entries the player was asked to confirm, and the answers, in order; a confirmation with
  // no answer left fails the test and is answered No.
  std::vector<BackupEntry> confirmed;
  std::vector<bool> confirmations;
  // Runs while the backups are offered, before the choice: what the disk does meanwhile.
  std::function<void()> whileChoosing;
  // Why files the player named did not open, as shown.
  std::vector<OpenProblem> problems;
  // The read-only files asked about, and the answers, in order; a question with no answer left
  // fails the test and is answered Cancel.
  std::vector<std::filesystem::path> readOnlyAsked;
  std::vector<ReadOnlyAnswer> readOnlyAnswers;
  std::vector<std::string> notices;
  // The questions about a file newer than the game's copy (the file, the copy), and the answer.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> newerAsked;
  CopyAnswer copyAnswer = CopyAnswer::Cancel;
  // The damaged files whose backups were offered, with how many; and the answer to each.
  std::vector<std::pair<OpenProblem, std::size_t>> restoreOffers;
  bool takeRestoreOffer = false;

  void SetStatusText(const std::string& text) override { status = text; }
  void SetStatusToolTip(const std::string& text) override { statusToolTip = text; }
  void SetListRows(const std::vector<std::string>& rows) override;
  void SetListRow(int row, const std::string& text) override {
    rows.at(static_cast<std::size_t>(row)) = text;
  }
  void SelectListRow(int row) override;
  int SelectedListRow() const override { return selectedRow; }
  void SetEnabled(form::Command command, bool on) override { enabled[command] = on; }
  // What the editor last set; for the tests, the editor never asks.
  bool IsEnabled(form::Command command) const;
  std::string NameText(int name) override { return names.at(static_cast<std::size_t>(name)); }
  void SetNameText(int name, const std::string& text) override {
    names.at(static_cast<std::size_t>(name)) = text;
  }
  std::string AbilityText(int ability) override {
    return abilityTexts.at(static_cast<std::size_t>(ability));
  }
  int TacticLevel(int tactic) override {
    return panel.tactics.at(static_cast<std::size_t>(tactic));
  }
  bool SkillChosen(int skill) override { return panel.skills.at(static_cast<std::size_t>(skill)); }
  void SetSkillChosen(int skill, bool chosen) override {
    panel.skills.at(static_cast<std::size_t>(skill)) = chosen;
  }
  void SetTacticLevel(int tactic, int level) override {
    panel.tactics.at(static_cast<std::size_t>(tactic)) = level;
  }
  void SetAbilityText(int ability, const std::string& text) override {
    abilityTexts.at(static_cast<std::size_t>(ability)) = text;
  }
  // The window's own parts: how often each was asked for.
  int textsShown = 0;
  int aboutShown = 0;
  int aboutHidden = 0;
  int closes = 0;
  std::vector<std::string> errors;
  void ShowWindowTexts() override { ++textsShown; }
  void ShowAbout() override { ++aboutShown; }
  void HideAbout() override { ++aboutHidden; }
  void CloseWindow() override { ++closes; }
  // The menu captions set, by command.
  std::map<form::Command, std::string> menuCaptions;
  void SetMenuCaption(form::Command command, const std::string& caption) override {
    menuCaptions[command] = caption;
  }
  // The control the keyboard was last put on.
  std::string keyboardOn;
  void PutKeyboardOn(std::string_view objectName) override { keyboardOn = objectName; }
  void ShowError(const std::string& message) override { errors.push_back(message); }
  void ShowValues(const CharacterValues& values) override;
  void ClearPanel() override;
  CharacterValues CollectValues() override;
  std::array<std::string, 3> PanelNames() override { return names; }
  void SetPanelNames(const std::array<std::string, 3>& texts,
                     const std::array<std::string, 3>& big5) override;
  UnsavedAnswer AskUnsaved(const std::string& characterName) override;
  void SetChangedMark(bool changed) override {
    changedMark = changed;
    marks.push_back(changed);
  }

  void ShowOpenProblem(const OpenProblem& problem) override { problems.push_back(problem); }
  ReadOnlyAnswer AskReadOnly(const std::filesystem::path& file) override;
  void ShowNotice(const std::string& text) override { notices.push_back(text); }
  CopyAnswer AskNewerRealFile(const std::filesystem::path& real,
                              const std::filesystem::path& copy) override {
    newerAsked.push_back({real, copy});
    return copyAnswer;
  }
  bool OfferRestore(const OpenProblem& problem, std::size_t copies) override {
    restoreOffers.emplace_back(problem, copies);
    return takeRestoreOffer;
  }

  std::optional<BackupChoice> ChooseBackup(const std::vector<BackupEntry>& entries,
                                           BackupChoice::Purpose purpose) override;
  bool ConfirmRestore(const BackupEntry& entry) override;

  // The clipboard, and the questions before a change of characters with their answers (one
  // each, in order; none left fails the test).
  std::string clipboard;
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  std::string ClipboardText() override { return clipboard; }
  struct ChangeQuestion {
    std::string text;
    TextId button;
    bool changeIsDefault;
  };
  std::vector<ChangeQuestion> changeQuestions;
  std::vector<bool> changeAnswers;
  std::function<void()> whileConfirming;
  bool ConfirmChange(const std::string& text, TextId button, bool changeIsDefault) override;
  // 批量修改's dialog: what it was asked for, and the change the player makes (none: 取消).
  std::vector<std::size_t> batchAsked;
  std::optional<BatchChange> batchAnswer;
  std::optional<BatchChange> AskBatch(std::size_t characters) override {
    batchAsked.push_back(characters);
    return batchAnswer;
  }
  std::vector<bool> tableFilesAsked;  // forSaving, each time
  std::optional<std::filesystem::path> tableFile;
  std::optional<std::filesystem::path> ChooseTableFile(bool forSaving) override {
    tableFilesAsked.push_back(forSaving);
    return tableFile;
  }

  // The user clicks a row of the list, the selected one included.
  void ClickRow(int row);
  // Fills the panel with values no slot of the fixtures holds, as unsaved edits would, and
  // reports the edit as the window does.
  void Scribble();
  // Reports an edit made to the members, as the window does after each.
  void Edited();
  // The panel read back as values, with any unreadable ability as 0 and any name that cannot be
  // stored as its text.
  CharacterValues PanelValues() const;
};

}  // namespace san8::test
