#pragma once

#include <string>
#include <vector>

#include "TextCollation.h"

namespace san8 {

// What the table of all characters (人物总表) needs of its window. The window is made the first
// time it is shown, not at start; until then the calls that change it do nothing.
class CharacterTableView {
 public:
  virtual ~CharacterTableView() = default;

  // Makes the window the first time, shows it and brings it to the front.
  virtual void ShowTable() = 0;
  // Whether the window is made and showing.
  virtual bool TableShown() const = 0;
  // The headers, the rows' cells, in order (UTF-8); the selection is set afresh after.
  virtual void SetTable(const std::vector<std::string>& headers,
                        const std::vector<std::vector<std::string>>& rows) = 0;
  // The heading the rows are sorted by, -1 for none.
  virtual void SetSortMark(int column, bool ascending) = 0;
  // "12 / 128".
  virtual void SetCountText(const std::string& text) = 0;
  // Marks the row of the character the main window shows; -1 for none.
  virtual void SetMarkedRow(int row) = 0;
  // The rows chosen, in the order shown; and choosing them.
  virtual std::vector<int> SelectedTableRows() = 0;
  virtual void SelectTableRows(const std::vector<int>& rows) = 0;
  // The window's own texts in the language of the run (title, labels, buttons, choices).
  virtual void ShowTableTexts() = 0;
  // Names in the order of the window's script.
  virtual const TextCollation& Collation() = 0;
};

}  // namespace san8
