/*
 * Turns a window's commands and events into calls on the editor's state, its view and the
 * character table. Run makes the call that belongs to each command; the fill and toggle commands
 * change the panel first and then have the state compare it with the character as loaded. Run's
 * actions go through Guarded, so a refused save becomes a message and not an exception in the
 * window's code. Start comes before WindowShown, which tells which tables were not found.
 */
#include "CommandRunner.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "BatchChange.h"
#include "CharacterRecord.h"
#include "CharacterTableState.h"
#include "CodeTables.h"
#include "EditorState.h"
#include "EditorView.h"
#include "ErrorText.h"
#include "Guarded.h"
#include "Language.h"
#include "LanguageSetting.h"
#include "MainFormLayout.h"
#include "PlayerQuestions.h"
#include "ProgramTitle.h"

namespace san8 {

using form::Command;

CommandRunner::CommandRunner(EditorState& state, EditorView& view, PlayerQuestions& questions)
    : state_(state), view_(view), questions_(questions) {}

// An empty list still counts as given and is passed on; only an absent one means the usual places.
void CommandRunner::Start(const std::optional<std::vector<std::filesystem::path>>& tableFolders) {
  if (tableFolders) {
    OpenCodeTables(*tableFolders);
  } else {
    OpenCodeTables();
  }
}

void CommandRunner::WindowShown() {
  if (toldTables_) return;
  // Set before the notice goes up, so a second call while the player reads it returns at once.
  toldTables_ = true;
  // With no file there is nothing to list; the keyboard starts where a name is typed.
  if (state_.file() == nullptr) view_.PutKeyboardOn(form::MainFormLayout::kFirstNameBox);
  const std::string notice = MissingTablesNotice(MissingCodeTables());
  if (!notice.empty()) questions_.ShowNotice(notice);
}

void CommandRunner::Run(Command command, int index) {
  // Cases that return are finished; those that break go on to PanelEdited below the switch. A new
  // command that alters the panel has to break, or nothing here compares the panel afterwards.
  Guarded([this, command, index] {
    // Every command has its case: the build refuses a switch that leaves one out.
    switch (command) {
      case Command::None:
        return;
      case Command::Open:
        state_.Load_ButtonClick();
        return;
      case Command::Save:
        state_.Save_ButtonClick();
        return;
      case Command::Restore:
        state_.RestoreClick();
        return;
      case Command::Compare:
        state_.CompareClick();
        return;
      case Command::CharacterHistory:
        state_.CharacterHistoryClick();
        return;
      case Command::TableHistory:
        // Without a table set, table_ is null and the table commands do nothing.
        if (table_ != nullptr) table_->HistoryClick();
        return;
      case Command::Exit:
        view_.CloseWindow();
        return;
      case Command::About:
        view_.ShowAbout();
        return;
      case Command::Undo:
        state_.UndoClick();
        return;
      case Command::Redo:
        state_.RedoClick();
        return;
      case Command::CopyCharacter:
        state_.CopyCharacterClick();
        return;
      case Command::PasteCharacter:
        state_.PasteCharacterClick();
        return;
      case Command::ShowTable:
        if (table_ != nullptr) table_->Open();
        return;
      case Command::TableCopy:
        if (table_ != nullptr) table_->CopyRows();
        return;
      case Command::TablePaste:
        if (table_ != nullptr) table_->PasteRows();
        return;
      case Command::TableBatch:
        if (table_ != nullptr) table_->BatchClick();
        return;
      case Command::TableExport:
        if (table_ != nullptr) table_->ExportSelectedClick();
        return;
      case Command::TableImport:
        if (table_ != nullptr) table_->ImportOntoClick();
        return;
      case Command::CloseAbout:
        view_.HideAbout();
        return;
      case Command::Previous:
        state_.Button_PrivClick();
        return;
      case Command::Next:
        state_.Button_NextClick();
        return;
      case Command::ChooseListed:
        state_.StringGridClick();
        return;
      case Command::ToggleSkill:
        if (index < 0 || index >= static_cast<int>(record::kSkillCount)) {
          // The message counts from 1 and the index from 0, so the default -1 reads as skill
          // number 0. The throw also skips PanelEdited.
          throw std::out_of_range("no skill number " + std::to_string(index + 1));
        }
        // Toggling the same skill twice brings back the old choice, and the comparison in
        // PanelEdited then finds no change from it.
        view_.SetSkillChosen(index, !view_.SkillChosen(index));
        break;
      case Command::FillSkills:
        for (int k = 0; k < static_cast<int>(record::kSkillCount); ++k) {
          view_.SetSkillChosen(k, true);
        }
        break;
      case Command::FillTactics:
        for (int k = 0; k < static_cast<int>(record::kTacticCount); ++k) {
          view_.SetTacticLevel(k, record::kTacticLevelMax);
        }
        break;
      case Command::FillAbilities:
        for (int i = 0; i < static_cast<int>(record::kAbilityCount); ++i) {
          view_.SetAbilityText(i, std::to_string(kFilledAbility));
        }
        break;
      case Command::SwitchLanguage:
        SwitchLanguage();
        return;
    }
    // The panel's own commands are edits of the player's.
    state_.PanelEdited();
  });
}

void CommandRunner::SwitchLanguage() {
  // Set before LanguageChanged, where the state compares the current language with the panel's to
  // decide whether the names need switching.
  SetCurrentLanguage(CurrentLanguage() == Language::Traditional ? Language::Simplified
                                                                : Language::Traditional);
  LanguageChanged();
  // The next start speaks it too; a setting that cannot be written only leaves that undone.
  RememberLanguage(CurrentLanguage());
}

void CommandRunner::LanguageChanged() {
  view_.ShowWindowTexts();
  // Runs after ShowWindowTexts because it puts the history's step names back into the undo and
  // redo captions. With a guard of its own, an error here still lets the table change language and
  // SwitchLanguage remember the choice.
  Guarded([this] { state_.LanguageChanged(); });
  if (table_ != nullptr) table_->LanguageChanged();
}

void CommandRunner::OpenFile(const std::filesystem::path& path) {
  Guarded([this, &path] { state_.OpenFile(path); });
}

void CommandRunner::PanelEdited() {
  Guarded([this] { state_.PanelEdited(); });
}

bool CommandRunner::MayClose() {
  // A save that fails on the way out shows its error, and the window stays.
  bool mayClose = false;
  Guarded([this, &mayClose] { mayClose = state_.MayClose(); });
  return mayClose;
}

void CommandRunner::Guarded(const std::function<void()>& action) { RunGuarded(questions_, action); }

}  // namespace san8
