#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CharacterTable.h"

namespace san8 {

class EditorState;
class EditorView;
class PlayerQuestions;
class CharacterTableView;

// The flows of the table of all characters: it follows the open file, and its changes (a cell,
// 批量修改, a paste, an import onto the chosen rows) are written through the editor's state as
// one step of the history each.
class CharacterTableState {
 public:
  CharacterTableState(EditorState& state, CharacterTableView& view, EditorView& window,
                      PlayerQuestions& questions);
  ~CharacterTableState();

  // 人物总表…: shows the table.
  void Open();
  // The open file changed (an open, a save, an undo, a restore, a change made here), or the
  // character shown in the main window: the table shows it.
  void Refresh();
  // The language of the run changed.
  void LanguageChanged();

  // What the player does in the table.
  void HeaderClicked(int column);
  void FilterChanged(const std::string& text, int skill);
  // Enter or a double-click on a row: that character in the main window.
  void RowActivated(int row);
  // An ability cell typed over (F2 or a double-click, Enter); other columns are not edited.
  void CellEdited(int row, int column, const std::string& text);
  void CopyRows();
  void PasteRows();
  void BatchClick();
  // 人物历史…: the backups of the first chosen row's character (EditorState).
  void HistoryClick();
  void ExportSelectedClick();
  void ImportOntoClick();

  const CharacterTable& table() const { return table_; }

 private:
  void Show();
  // Shows the table as it is, the characters of `chosen` chosen again.
  void ShowChoosing(const std::vector<std::int32_t>& chosen);
  std::vector<std::int32_t> SelectedSlots();
  std::vector<const CharacterTable::Entry*> SelectedEntries();

  EditorState& state_;
  CharacterTableView& view_;
  EditorView& window_;
  PlayerQuestions& questions_;
  CharacterTable table_;
};

}  // namespace san8
