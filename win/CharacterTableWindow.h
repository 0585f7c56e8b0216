#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CharacterTableView.h"
#include "Command.h"
#include "FormBuilder.h"
#include "WinCollation.h"

namespace san8 {
class CharacterTableState;
}

namespace san8::win {

// The Windows window of 人物总表, made the first time it is shown: a top-level window owned by
// the main one, its controls from the description (TableFormLayout), the table a report list
// view of several chosen rows. What the player does goes to CharacterTableState; its buttons and
// keys run their commands.
class CharacterTableWindow : public CharacterTableView {
 public:
  static constexpr const wchar_t* kClassName = L"San8EditorTableWindow";
  static constexpr int kFirstId = 100;

  using Commands = std::function<void(form::Command command, int index)>;
  CharacterTableWindow(HWND owner, Commands commands);
  ~CharacterTableWindow() override;

  void SetState(CharacterTableState* state) { state_ = state; }
  void SetDpi(UINT dpi) { dpi_ = dpi; }
  HWND hwnd() const { return window_; }
  HWND list() const { return list_; }
  // The control of that name, once made (tests).
  HWND Control(std::string_view objectName) const;
  // The table's keys (Ctrl+C, Ctrl+V, Ctrl+Z, Ctrl+Y, F2, Enter) and Tab among its controls:
  // true when `message` was one of them.
  bool TranslateKey(MSG& message);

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

  // Edits an ability cell in place: a box over it, Enter takes it, Esc leaves it.
  void EditCell(int row, int column);

 private:
  void Make();
  void Layout();
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK CellProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR self);
  LRESULT OnNotify(const NMHDR& header);
  void FilterChanged();
  void EndCellEdit(bool take);

  HWND owner_;
  Commands commands_;
  CharacterTableState* state_ = nullptr;
  UINT dpi_ = 96;
  WinCollation collation_;
  HWND window_ = nullptr;
  HWND list_ = nullptr;
  HWND cell_ = nullptr;  // the box of a cell being edited
  int cellRow_ = -1;
  int cellColumn_ = -1;
  std::vector<form::ControlEntry> controls_;
  std::unique_ptr<FormBuilder> builder_;
  HFONT bold_ = nullptr;
  int marked_ = -1;
  bool filling_ = false;
  std::size_t columns_ = 0;
};

}  // namespace san8::win
