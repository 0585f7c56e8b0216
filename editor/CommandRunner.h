#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "Command.h"

namespace san8 {

class EditorState;
class EditorView;
class PlayerQuestions;
class CharacterTableState;

// Runs what the player does in a window: every command of its controls and menu items, and
// the events it passes on (a file named or dropped, an edit of the panel, the window closing).
// The windows bind each control to its command and pass it here; they hold no rule of their
// own. An error that stops an action ends here and is shown to the player, so none unwinds
// through a toolkit's code.
class CommandRunner {
 public:
  CommandRunner(EditorState& state, EditorView& view, PlayerQuestions& questions);

  // At the window's creation: opens the code tables for the run, from `tableFolders` when given
  // (tests), else from the usual places.
  void Start(const std::optional<std::vector<std::filesystem::path>>& tableFolders);
  // Once the window is on the screen: tells, the first time, which code table was not found.
  void WindowShown();

  // The table of all characters, where the window has one.
  void SetTable(CharacterTableState* table) { table_ = table; }

  // `index` is the control's: which skill for ToggleSkill, -1 where there is none.
  void Run(form::Command command, int index = -1);

  // A file named on the command line or dropped on the window, opened as a choice in the dialog.
  void OpenFile(const std::filesystem::path& path);
  // Any edit the player makes in the panel.
  void PanelEdited();
  // The window is about to close; false to stay (the player cancelled, or a save failed).
  bool MayClose();
  // After the language of the run changed: the window's texts, then the names and the status
  // line, the player's changes kept.
  void LanguageChanged();

 private:
  void SwitchLanguage();
  void Guarded(const std::function<void()>& action);

  EditorState& state_;
  EditorView& view_;
  PlayerQuestions& questions_;
  bool toldTables_ = false;
  CharacterTableState* table_ = nullptr;
};

}  // namespace san8
