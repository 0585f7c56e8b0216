#pragma once

#include <string>
#include <vector>

#include "CharacterTableView.h"
#include "PageCollation.h"

namespace san8::web {

// The window of 人物总表 in the page: a dialog of its own beside the main window, its controls
// from the table's description, made the first time it is shown.
class PageTableWindow : public CharacterTableView {
 public:
  void ShowTable() override;
  bool TableShown() const override { return shown_; }
  // The player closed it (its close button, Esc).
  void Closed() { shown_ = false; }
  void SetTable(const std::vector<std::string>& headers,
                const std::vector<std::vector<std::string>>& rows) override;
  void SetSortMark(int column, bool ascending) override;
  void SetCountText(const std::string& text) override;
  void SetMarkedRow(int row) override;
  std::vector<int> SelectedTableRows() override;
  void SelectTableRows(const std::vector<int>& rows) override;
  void ShowTableTexts() override;
  const TextCollation& Collation() override { return collation_; }

 private:
  bool made_ = false;
  bool shown_ = false;
  PageCollation collation_;
};

}  // namespace san8::web
