#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CharacterTableView.h"
#include "FormBuilder.h"
#include "QtCollation.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QTableWidget;
class QWidget;

namespace san8 {

class CharacterTableState;

// The Qt window of 人物总表, made the first time it is shown: its controls from the window's
// description (TableFormLayout), laid out to grow with the frame. What the player does in it
// goes to CharacterTableState, and its buttons and keys run their commands.
class CharacterTableWindow : public CharacterTableView {
 public:
  CharacterTableWindow(QWidget* owner, FormBuilder::Commands commands);
  ~CharacterTableWindow() override;

  void SetState(CharacterTableState* state) { state_ = state; }
  // The window, once made (tests).
  QWidget* widget() const { return window_; }
  QTableWidget* table() const { return table_; }

  void ShowTable() override;
  bool TableShown() const override;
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
  void Make();
  void FilterChanged();

  QWidget* owner_;
  FormBuilder::Commands commands_;
  CharacterTableState* state_ = nullptr;
  QtCollation collation_;
  QWidget* window_ = nullptr;
  std::vector<form::ControlEntry> controls_;
  std::unique_ptr<FormBuilder> builder_;
  QTableWidget* table_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QComboBox* skill_ = nullptr;
  QLabel* count_ = nullptr;
  // Set while the program fills the table: its changes are no edits of the player's.
  bool filling_ = false;
  int marked_ = -1;
};

}  // namespace san8
