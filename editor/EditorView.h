#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CharacterValues.h"
#include "Command.h"

namespace san8 {

// What the editor's flows need of the window, besides its questions (PlayerQuestions). The real
// window implements it with widgets; tests implement it with plain members.
class EditorView {
 public:
  virtual ~EditorView() = default;

  // Replaces the status line (UTF-8).
  virtual void SetStatusText(const std::string& text) = 0;
  // Replaces the status line's tool tip (UTF-8); empty for none.
  virtual void SetStatusToolTip(const std::string& text) = 0;

  // Replaces the list's rows with these texts (UTF-8, as NameText shows them); an empty list
  // shows one blank row. The selection moves to row 0. Must not run StringGridClick.
  virtual void SetListRows(const std::vector<std::string>& rows) = 0;
  // Replaces the text of one row; the selection stays where it is. Must not run StringGridClick.
  virtual void SetListRow(int row, const std::string& text) = 0;
  // Selects a row and scrolls it into view. A real list reports a change of row like a click
  // by the user, so StringGridClick may run inside this call.
  virtual void SelectListRow(int row) = 0;
  virtual int SelectedListRow() const = 0;

  // Enables or disables every control and menu item that runs `command`.
  virtual void SetEnabled(form::Command command, bool enabled) = 0;

  // Puts one character into the panel.
  virtual void ShowValues(const CharacterValues& values) = 0;
  // Empties the panel as it is at start: blank boxes, no skill chosen, no tactic level.
  virtual void ClearPanel() = 0;
  // Reads the panel back; throws IntegerTextError for an ability box that holds no number, and
  // NameError for a name that cannot be stored. Names are read in the language of the run.
  virtual CharacterValues CollectValues() = 0;
  // The texts of the three name boxes (姓 名 字, UTF-8), as they stand.
  virtual std::array<std::string, 3> PanelNames() = 0;
  // Replaces the texts of the three name boxes, as the program writes them, not as an edit of the
  // player's, with the Big5 bytes each stands for: a text left as it is saves as those bytes.
  virtual void SetPanelNames(const std::array<std::string, 3>& names,
                             const std::array<std::string, 3>& big5) = 0;

  // One control of the panel, as the fills, the skill buttons and PanelBinding read and set it;
  // set as the program, not as an edit of the player's. Names are UTF-8.
  virtual std::string NameText(int name) = 0;
  virtual void SetNameText(int name, const std::string& text) = 0;
  virtual std::string AbilityText(int ability) = 0;
  virtual void SetAbilityText(int ability, const std::string& text) = 0;
  virtual bool SkillChosen(int skill) = 0;
  virtual void SetSkillChosen(int skill, bool chosen) = 0;
  // The level chosen from 0; -1 for none.
  virtual int TacticLevel(int tactic) = 0;
  virtual void SetTacticLevel(int tactic, int level) = 0;

  // The window's own parts: its captions, menus, tool tips and fonts, and those of its boxes
  // (the About box, the toolkit's own texts), in the language of the run.
  virtual void ShowWindowTexts() = 0;
  virtual void ShowAbout() = 0;
  virtual void HideAbout() = 0;
  // Closes the window as its close button does: the editor is asked first (MayClose).
  virtual void CloseWindow() = 0;

  // The caption of the menu items bound to `command`, UTF-8 with its key marked by "&"; the
  // shortcut beside it stays.
  virtual void SetMenuCaption(form::Command command, const std::string& caption) = 0;

  // Puts the keyboard on the control of that name (MainFormLayout), as a click would.
  virtual void PutKeyboardOn(std::string_view objectName) = 0;

  // The system clipboard's text, UTF-8; empty when it holds none.
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;

  // Marks the window as holding unsaved changes, or no longer: a "*" before its title.
  virtual void SetChangedMark(bool changed) = 0;
};

}  // namespace san8
