#pragma once

namespace san8::form {

// What a control or menu item does when the player works it: every action of every window, one
// vocabulary. The editor runs each (CommandRunner); a window only passes it on, with the
// control's index for the numbered ones.
enum class Command {
  // A control that does nothing when worked: a label, a box, a frame.
  None,
  Open,
  Save,
  // Going back to a backup of the game's file.
  Restore,
  // 比较…: another data file's characters beside the open file's, to bring some over.
  Compare,
  // 人物历史…: the backups where the shown character (in the table: the chosen one) differs.
  CharacterHistory,
  TableHistory,
  Exit,
  About,
  Previous,
  Next,
  // A row of the list of characters chosen, by mouse or key.
  ChooseListed,
  // Chooses or drops skill number `index` + 1.
  ToggleSkill,
  FillSkills,
  FillTactics,
  FillAbilities,
  // Hides the About box.
  CloseAbout,
  // Switches between simplified and traditional Chinese.
  SwitchLanguage,
  // Writes back what the last change written in this run replaced, or writes it again.
  Undo,
  Redo,
  // The shown character to the clipboard as text, and the clipboard's characters onto it.
  CopyCharacter,
  PasteCharacter,
  // 人物总表…: the table of all characters; and what its buttons and keys do on its chosen rows.
  ShowTable,
  TableCopy,
  TablePaste,
  TableBatch,
  TableExport,
  TableImport,
};

}  // namespace san8::form
