/*
 * Shows the character table in its own window and passes what the player does to
 * CharacterTableState or to the commands_ callback. The window is made by the first ShowTable;
 * until then the calls that fill or mark the table return without effect, so the table has to be
 * filled after it is shown. The message loop must offer messages to TranslateKey first; the rest
 * go through Proc to Handle and OnNotify. An ability cell is edited in a temporary box over the
 * list, which EndCellEdit closes. filling_ is set while the code itself changes the controls, so
 * that FilterChanged ignores the notices this causes.
 */
#include "CharacterTableWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "CharacterTable.h"
#include "CharacterTableState.h"
#include "Dpi.h"
#include "EditText.h"
#include "ModalDialog.h"
#include "TableFormLayout.h"
#include "WideText.h"

namespace san8::win {

using form::Command;
using form::TableFormLayout;

namespace {

// Posted to the window when a cell's box lost the keyboard: the box goes after its message.
constexpr UINT kEndCellEdit = WM_APP + 1;

// The high bit means the key is down, as of the message being handled and not of this instant.
bool Held(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// A class name longer than the buffer is cut to 15 characters, which still cannot match the short
// name compared here.
bool IsEditBox(HWND control) {
  wchar_t type[16] = {};
  ::GetClassNameW(control, type, 16);
  return ::lstrcmpiW(type, WC_EDITW) == 0;
}

}  // namespace

CharacterTableWindow::CharacterTableWindow(HWND owner, Commands commands)
    : owner_(owner), commands_(std::move(commands)) {}

// Clearing the user data first sends the messages of DestroyWindow to DefWindowProcW instead of to
// an object being destroyed. The bold font goes last, when the list that draws with it is gone.
CharacterTableWindow::~CharacterTableWindow() {
  if (window_ != nullptr) {
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
  }
  if (bold_ != nullptr) ::DeleteObject(bold_);
}

HWND CharacterTableWindow::Control(std::string_view objectName) const {
  return builder_ != nullptr ? builder_->Control(objectName) : nullptr;
}

void CharacterTableWindow::Make() {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  ModalDialog::Register(kClassName, &CharacterTableWindow::Proc);
  // The layout's size is that of the client area; AdjustWindowRect adds the frame and title around
  // it.
  RECT frame{0, 0, Dpi::Scale(TableFormLayout::kWidth, dpi_),
             Dpi::Scale(TableFormLayout::kHeight, dpi_)};
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_CONTROLPARENT;
  Dpi::AdjustWindowRect(frame, style, false, exStyle, dpi_);
  const std::wstring title = Wide(TableFormLayout::Title());
  // Owned by the main window: it stays above it and goes with it.
  window_ = ::CreateWindowExW(exStyle, kClassName, title.c_str(), style, CW_USEDEFAULT,
                              CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                              owner_, nullptr, instance, this);
  if (window_ == nullptr) return;
  builder_ = std::make_unique<FormBuilder>(instance, window_);
  controls_ = TableFormLayout::Controls();
  builder_->BuildControls(controls_, kFirstId);
  builder_->SetTabOrder(TableFormLayout::TabOrder());
  builder_->Place(dpi_);
  list_ = builder_->Control(TableFormLayout::kTableName);
  LOGFONTW font{};
  ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(list_, WM_GETFONT, 0, 0)), sizeof(font),
               &font);
  // The list's own font with only the weight changed, so that the marked row keeps the face and
  // height of the others.
  font.lfWeight = FW_BOLD;
  bold_ = ::CreateFontIndirectW(&font);
  Layout();
}

void CharacterTableWindow::Layout() {
  // WM_SIZE can arrive while CreateWindowExW is still running, before there is a list; Make
  // therefore calls this once more at its end.
  if (window_ == nullptr || list_ == nullptr) return;
  // The table takes the room the frame gives; the buttons stay at the bottom.
  RECT client{};
  ::GetClientRect(window_, &client);
  const int margin = Dpi::Scale(TableFormLayout::kMargin, dpi_);
  const int row = Dpi::Scale(TableFormLayout::kRowHeight, dpi_);
  const int top = margin + row + margin;
  // With a scaled margin of 10, a row of 24 and a client height of 600, the table starts at 44,
  // the buttons at 566, and the table is 566 - 10 - 44 = 512 high.
  const int buttonsTop = client.bottom - margin - row;
  ::SetWindowPos(list_, nullptr, margin, top, std::max(0L, client.right - 2 * margin),
                 std::max(0, buttonsTop - margin - top), SWP_NOZORDER | SWP_NOACTIVATE);
  for (const char* name :
       {TableFormLayout::kBatchName, TableFormLayout::kExportName, TableFormLayout::kImportName,
        TableFormLayout::kHistoryName}) {
    // Only the height in the window changes: the button's left edge is read back in screen
    // coordinates, mapped to the client area and used again.
    HWND button = builder_->Control(name);
    RECT at{};
    ::GetWindowRect(button, &at);
    ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&at), 2);
    ::SetWindowPos(button, nullptr, at.left, buttonsTop, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CharacterTableWindow::ShowTable() {
  if (window_ == nullptr) Make();
  // Make leaves window_ null when the window could not be created.
  if (window_ == nullptr) return;
  ::ShowWindow(window_, SW_SHOW);
  ::SetForegroundWindow(window_);
  ::SetFocus(list_);
}

bool CharacterTableWindow::TableShown() const {
  return window_ != nullptr && ::IsWindowVisible(window_);
}

// The table's own shortcuts are tried before IsDialogMessageW, which would otherwise take Enter as
// the default button. That call also dispatches the messages it handles, so after true the caller
// must not translate or dispatch the message again.
bool CharacterTableWindow::TranslateKey(MSG& message) {
  if (window_ == nullptr || (message.hwnd != window_ && !::IsChild(window_, message.hwnd))) {
    return false;
  }
  // A cell's box takes its own keys.
  if (cell_ != nullptr && message.hwnd == cell_) return false;
  if (message.message == WM_KEYDOWN) {
    const WPARAM key = message.wParam;
    const bool control = Held(VK_CONTROL);
    const bool shift = Held(VK_SHIFT);
    const bool inList = message.hwnd == list_;
    // In the filter box Ctrl+C, V and Z stay the box's; with Shift, and in the table, they are
    // the table's.
    const bool boxKeys = IsEditBox(message.hwnd) && !shift;
    Command command = Command::None;
    // Ctrl+Z in the filter box leaves the command at None and reaches the box, while Ctrl+Shift+Z
    // there is Redo. On a button Ctrl+C stays None too, since copying needs the list or Shift.
    if (control && !boxKeys) {
      if (key == 'C' && (inList || shift)) command = Command::TableCopy;
      if (key == 'V' && (inList || shift)) command = Command::TablePaste;
      if (key == 'Z') command = shift ? Command::Redo : Command::Undo;
      if (key == 'Y') command = Command::Redo;
      if (key == 'A' && inList) {
        // Item -1 applies the state to all rows at once.
        ListView_SetItemState(list_, -1, LVIS_SELECTED, LVIS_SELECTED);
        return true;
      }
    }
    if (command != Command::None) {
      commands_(command, -1);
      return true;
    }
    // A list view has a focused row but no focused column, so F2 opens the first ability column.
    // Without a focused row the index is -1, which EditCell turns away.
    if (inList && !control && key == VK_F2) {
      EditCell(ListView_GetNextItem(list_, -1, LVNI_FOCUSED), CharacterTable::kFirstAbilityColumn);
      return true;
    }
    if (inList && !control && key == VK_RETURN) {
      if (state_ != nullptr) state_->RowActivated(ListView_GetNextItem(list_, -1, LVNI_FOCUSED));
      return true;
    }
  }
  return ::IsDialogMessageW(window_, &message) != FALSE;
}

void CharacterTableWindow::FilterChanged() {
  if (state_ == nullptr || filling_) return;
  const std::string text = Utf8(TextOf(builder_->Control(TableFormLayout::kFilterName)));
  // The list's first entry, index 0, becomes -1, and the entry at index 1 becomes skill 0.
  const int skill = static_cast<int>(::SendMessageW(
                        builder_->Control(TableFormLayout::kSkillFilterName), CB_GETCURSEL, 0, 0)) -
                    1;
  state_->FilterChanged(text, skill);
}

// Does nothing for a negative row or a column that holds no ability. A box still open is closed
// without taking its text, so there is one at most.
void CharacterTableWindow::EditCell(int row, int column) {
  if (row < 0 || CharacterTable::AbilityOf(column) < 0 || list_ == nullptr) return;
  EndCellEdit(false);
  // Scrolled into view first, because the rectangle asked for below is where the cell stands at
  // that moment.
  ListView_EnsureVisible(list_, row, FALSE);
  RECT at{};
  // LVM_GETSUBITEMRECT reads its question from the rectangle it fills: the column in top, the
  // wanted part in left.
  at.top = column;
  at.left = LVIR_LABEL;
  ::SendMessageW(list_, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&at));
  wchar_t text[32] = {};
  ListView_GetItemText(list_, row, column, text, 32);
  // A child of the list, since the rectangle is in the list's client coordinates; at least 40
  // pixels wide, so that a narrow column still leaves room to type.
  cell_ = ::CreateWindowExW(0, WC_EDITW, text, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                            at.left, at.top, std::max(at.right - at.left, 40L), at.bottom - at.top,
                            list_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(cell_, WM_SETFONT, ::SendMessageW(list_, WM_GETFONT, 0, 0), TRUE);
  ::SendMessageW(cell_, EM_SETSEL, 0, -1);
  ::SetWindowSubclass(cell_, &CharacterTableWindow::CellProc, 1, reinterpret_cast<DWORD_PTR>(this));
  cellRow_ = row;
  cellColumn_ = column;
  ::SetFocus(cell_);
}

void CharacterTableWindow::EndCellEdit(bool take) {
  // Destroying a box that has the focus makes it post kEndCellEdit; that late message finds cell_
  // null and stops here.
  if (cell_ == nullptr) return;
  // The order matters: the text is read while the box exists, and cell_ is cleared before
  // DestroyWindow so that nothing reached from there closes the box twice. The state is told last,
  // so if it refills the table, SetTable finds no box open.
  const std::string text = Utf8(TextOf(cell_));
  HWND box = cell_;
  cell_ = nullptr;
  ::DestroyWindow(box);
  ::SetFocus(list_);
  if (take && state_ != nullptr) state_->CellEdited(cellRow_, cellColumn_, text);
}

// Sees the box's messages before the edit control does; `data` is the object that EditCell gave to
// SetWindowSubclass.
LRESULT CALLBACK CharacterTableWindow::CellProc(HWND box, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<CharacterTableWindow*>(data);
  switch (message) {
    // Asks for every key, so that dialog key handling leaves Enter and Esc to the box.
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        // The box no longer exists when this returns, so the message must not go on to
        // DefSubclassProc.
        self->EndCellEdit(wParam == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      // No beep for the keys taken above.
      if (wParam == L'\r' || wParam == 27) return 0;
      break;
    case WM_KILLFOCUS:
      // Clicked away: the edit is left, as Esc leaves it.
      ::PostMessageW(self->window_, kEndCellEdit, 0, 0);
      break;
    // The last message a window gets, and so the place to take the subclass off.
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(box, &CharacterTableWindow::CellProc, 1);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(box, message, wParam, lParam);
}

// Replaces all rows but keeps the columns, whose headings are only rewritten. An open cell box is
// dropped, as its row may now show something else, and drawing is off until the list is full.
void CharacterTableWindow::SetTable(const std::vector<std::string>& headers,
                                    const std::vector<std::vector<std::string>>& rows) {
  if (window_ == nullptr) return;
  filling_ = true;
  EndCellEdit(false);
  ::SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(list_);
  // Widths are set on the first filling only; later ones leave them as the player has dragged
  // them.
  const bool first = columns_ == 0;
  for (std::size_t c = 0; c < headers.size(); ++c) {
    std::wstring heading = Wide(headers[c]);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    // Left-aligned throughout: Wine cuts the last glyph of right-aligned text in some fonts.
    column.fmt = LVCFMT_LEFT;
    column.pszText = heading.data();
    if (c < columns_) {
      ::SendMessageW(list_, LVM_SETCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    } else {
      ::SendMessageW(list_, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    }
  }
  // Never goes down: columns are not deleted here, so with fewer headers the list still has the
  // earlier ones.
  columns_ = std::max(columns_, headers.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Column 0 inserts the row and the later columns fill it in, so it has to come first. Each row
    // needs at least one cell, or the rows after it would sit at other indexes than in `rows`.
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      std::wstring text = Wide(rows[r][c]);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(r);
      item.iSubItem = static_cast<int>(c);
      item.pszText = text.data();
      ::SendMessageW(list_, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, c == 0 ? 0 : r,
                     reinterpret_cast<LPARAM>(&item));
    }
  }
  if (first) {
    // Each column as wide as its widest cell or its heading, whichever is wider.
    for (std::size_t c = 0; c < columns_; ++c) {
      // On the first filling columns_ equals headers.size(), so headers[c] exists. With cells 60
      // wide, a heading of 50 and paddings of 20 and 36, the column gets the larger of 80 and 86,
      // which is 86.
      const int column = static_cast<int>(c);
      ListView_SetColumnWidth(list_, column, LVSCW_AUTOSIZE);
      const int cells = ListView_GetColumnWidth(list_, column) + Dpi::Scale(20, dpi_);
      const int heading =
          ListView_GetStringWidth(list_, Wide(headers[c]).c_str()) + Dpi::Scale(36, dpi_);
      ListView_SetColumnWidth(list_, column, std::max(cells, heading));
    }
  }
  ::SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(list_, nullptr, TRUE);
  // The mark belonged to the old rows; SetMarkedRow has to be called again after each filling.
  marked_ = -1;
  filling_ = false;
}

// The arrow is a format bit of the header control. The format is read before it is written,
// because the same field holds the alignment; both arrows are cleared from each column, so a
// `column` of -1 leaves none.
void CharacterTableWindow::SetSortMark(int column, bool ascending) {
  if (window_ == nullptr) return;
  HWND header = ListView_GetHeader(list_);
  for (int c = 0; c < static_cast<int>(columns_); ++c) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    ::SendMessageW(header, HDM_GETITEMW, c, reinterpret_cast<LPARAM>(&item));
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (c == column) item.fmt |= ascending ? HDF_SORTUP : HDF_SORTDOWN;
    ::SendMessageW(header, HDM_SETITEMW, c, reinterpret_cast<LPARAM>(&item));
  }
}

void CharacterTableWindow::SetCountText(const std::string& text) {
  if (window_ == nullptr) return;
  ::SetWindowTextW(builder_->Control(TableFormLayout::kCountName), Wide(text).c_str());
}

// Only repaints the old and the new row: the bold itself is chosen in OnNotify from marked_, which
// must therefore be set before the redraw.
void CharacterTableWindow::SetMarkedRow(int row) {
  if (window_ == nullptr) return;
  const int was = marked_;
  marked_ = row;
  if (was >= 0) ListView_RedrawItems(list_, was, was);
  if (row >= 0) ListView_RedrawItems(list_, row, row);
}

// Indexes of rows as now shown, in ascending order, because the search goes down from the top.
std::vector<int> CharacterTableWindow::SelectedTableRows() {
  std::vector<int> rows;
  if (window_ == nullptr) return rows;
  for (int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(list_, row, LVNI_SELECTED)) {
    rows.push_back(row);
  }
  return rows;
}

// Replaces the selection. The first of `rows` also gets the focus and is scrolled into view; with
// no rows the selection is cleared and the focus stays where it was.
void CharacterTableWindow::SelectTableRows(const std::vector<int>& rows) {
  if (window_ == nullptr) return;
  filling_ = true;
  ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
  for (int row : rows) ListView_SetItemState(list_, row, LVIS_SELECTED, LVIS_SELECTED);
  if (!rows.empty()) {
    ListView_SetItemState(list_, rows.front(), LVIS_FOCUSED, LVIS_FOCUSED);
    ListView_EnsureVisible(list_, rows.front(), FALSE);
  }
  filling_ = false;
}

void CharacterTableWindow::ShowTableTexts() {
  if (window_ == nullptr) return;
  ::SetWindowTextW(window_, Wide(TableFormLayout::Title()).c_str());
  controls_ = TableFormLayout::Controls();
  // Setting the texts may touch the filter controls, which must not count as the player filtering.
  filling_ = true;
  builder_->ShowTexts(controls_, {});
  filling_ = false;
}

LRESULT CALLBACK CharacterTableWindow::Proc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<CharacterTableWindow*>(
        reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Set here because Handle uses window_ for messages that come before CreateWindowExW returns.
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<CharacterTableWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

// Answers notices of the list itself; those from other controls get 0. The result matters for
// custom drawing, where it tells the list how to go on.
LRESULT CharacterTableWindow::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != list_ || state_ == nullptr) return 0;
  switch (header.code) {
    case LVN_COLUMNCLICK:
      state_->HeaderClicked(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
      return 0;
    case NM_DBLCLK: {
      const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
      LVHITTESTINFO hit{};
      hit.pt = click.ptAction;
      ListView_SubItemHitTest(list_, &hit);
      // A double click below the last row hits no item and gives -1.
      if (hit.iItem < 0) return 0;
      if (CharacterTable::AbilityOf(hit.iSubItem) >= 0) {
        EditCell(hit.iItem, hit.iSubItem);
      } else {
        state_->RowActivated(hit.iItem);
      }
      return 0;
    }
    case NM_CUSTOMDRAW: {
      auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(const_cast<NMHDR&>(header));
      // Drawing goes in stages: this answer asks for a notice per row, and only then does the row
      // stage below arrive.
      if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      // The character of the main window: its row in bold.
      if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT &&
          static_cast<int>(draw.nmcd.dwItemSpec) == marked_ && bold_ != nullptr) {
        ::SelectObject(draw.nmcd.hdc, bold_);
        // Tells the list that the font in the device context was changed, so that it draws the row
        // with it.
        return CDRF_NEWFONT;
      }
      return CDRF_DODEFAULT;
    }
    default:
      return 0;
  }
}

LRESULT CharacterTableWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      // Esc, by way of the dialog keys: the window goes, as with its close button.
      if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
        ::SendMessageW(window_, WM_CLOSE, 0, 0);
        return 0;
      }
      const FormBuilder::Made* made =
          builder_ != nullptr ? builder_->ControlById(LOWORD(wParam)) : nullptr;
      // Ids the builder did not make are left to DefWindowProcW.
      if (made == nullptr) break;
      const int code = HIWORD(wParam);
      if (code == BN_CLICKED && made->described->command != Command::None) {
        commands_(made->described->command, made->described->index);
      } else if ((code == EN_CHANGE || code == CBN_SELCHANGE) &&
                 made->described->kind != form::ControlKind::Table) {
        // The box of an edited cell is a child of the list, so its EN_CHANGE goes there and does
        // not start a filtering.
        FilterChanged();
      }
      return 0;
    }
    case WM_NOTIFY:
      // The result is returned as it is, since custom drawing depends on it.
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case kEndCellEdit:
      EndCellEdit(false);
      return 0;
    case WM_SIZE:
      Layout();
      return 0;
    case WM_CLOSE:
      // Hidden, not gone: it is shown again as it was.
      EndCellEdit(false);
      ::ShowWindow(window_, SW_HIDE);
      return 0;
    // When the frame itself gets the keyboard, the list takes it, so that the table's keys work at
    // once.
    case WM_SETFOCUS:
      if (list_ != nullptr) ::SetFocus(list_);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace san8::win
