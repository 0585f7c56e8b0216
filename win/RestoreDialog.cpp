/*
 * Shows a modal window with two lists, backup copies above and the selected copy's differences
 * below, and returns what was chosen or nothing. Choose creates the window, Build fills it, and
 * the modal loop runs until a handler sets done_. A change of selection in the upper list refills
 * the lower one, and a change of ticks there enables or disables the restore button. Row i of the
 * upper list is entries_[i] throughout, so the rows must stay in the order they were inserted.
 */
#include "RestoreDialog.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "Dpi.h"
#include "FileComparison.h"
#include "ModalDialog.h"
#include "RestoreFormLayout.h"
#include "RestoreTexts.h"
#include "Texts.h"
#include "WideText.h"

namespace san8::win {

using form::RestoreFormLayout;

std::optional<BackupChoice> RestoreDialog::Choose(HWND owner, UINT dpi,
                                                  const std::vector<BackupEntry>& entries,
                                                  BackupChoice::Purpose purpose) {
  ModalDialog::Register(kClassName, &RestoreDialog::Proc);
  // Lives on the stack while the window keeps a pointer to it, so the window has to be destroyed
  // before this function returns. It holds `entries` by reference, not as a copy.
  RestoreDialog dialog(entries, purpose);
  HWND window =
      ModalDialog::Create(kClassName, RestoreFormLayout::Title(purpose), owner, dpi,
                          RestoreFormLayout::kWidth, RestoreFormLayout::kHeight, &dialog, true);
  if (window == nullptr) return std::nullopt;
  // Only now, because the controls need window_, which Proc sets during creation. Messages that
  // come before this find builder_ null.
  dialog.Build(dpi);
  ModalDialog::Run(window, owner, dialog.list_, dialog.done_);
  ::DestroyWindow(window);
  return dialog.chosen_;
}

void RestoreDialog::Build(UINT dpi) {
  dpi_ = dpi;
  builder_ = std::make_unique<FormBuilder>(::GetModuleHandleW(nullptr), window_);
  controls_ = RestoreFormLayout::Controls(!entries_.empty(), purpose_);
  builder_->BuildControls(controls_, kListId);
  builder_->SetTabOrder(RestoreFormLayout::TabOrder(purpose_));
  builder_->Place(dpi);
  list_ = builder_->Control(RestoreFormLayout::kListName);
  ticks_ = builder_->Control(RestoreFormLayout::kTicksName);
  restore_ = builder_->Control(RestoreFormLayout::kRestoreName);
  // Can be null when the form has no such button, so each use of whole_ tests it first.
  whole_ = builder_->Control(RestoreFormLayout::kWholeName);
  // `when` and `difference` own the buffers that `item` points to. They last until both messages
  // have returned, which is long enough because SendMessageW waits for the answer.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::wstring when = Wide(RestoreTexts::Named(entries_[i], purpose_));
    const std::wstring difference = Wide(RestoreTexts::Differs(entries_[i], purpose_));
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(when.c_str());
    ::SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 1;
    item.pszText = const_cast<wchar_t*>(difference.c_str());
    ::SendMessageW(list_, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
  }

  // The newest copy that can be restored is selected at first.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Stops at the first match: with row 0 refused and row 1 not, row 1 is selected. If each row
    // is refused, nothing is selected.
    if (Choosable(static_cast<int>(i))) {
      LVITEMW state{};
      state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      state.state = LVIS_SELECTED | LVIS_FOCUSED;
      ::SendMessageW(list_, LVM_SETITEMSTATE, i, reinterpret_cast<LPARAM>(&state));
      break;
    }
  }
  // Needed even after the selection above, because with no choosable row no notification comes,
  // and the buttons would keep the state they were made with.
  SelectionChanged();
}

// Starts from the described rectangles each time, not from where the controls are now, so repeated
// resizing adds up no rounding errors.
void RestoreDialog::Layout(int width, int height) {
  const auto scale = [this](int value) { return Dpi::Scale(value, dpi_); };
  // Pixels gained over the described size; never negative, so a smaller client area leaves the
  // controls at their described places.
  const int wider = std::max(0, width - scale(RestoreFormLayout::kWidth));
  const int taller = std::max(0, height - scale(RestoreFormLayout::kHeight));
  // The copies take two fifths of the height gained, the differences the rest.
  const int toList = taller * 2 / 5;
  for (const form::ControlEntry& described : controls_) {
    HWND control = builder_->Control(described.objectName);
    if (control == nullptr) continue;
    const form::Rect at = described.rect;
    int x = scale(at.x), y = scale(at.y), w = scale(at.width), h = scale(at.height);
    const std::string& name = described.objectName;
    if (name == RestoreFormLayout::kListName) {
      w += wider;
      h += toList;
    } else if (name == RestoreFormLayout::kTicksLabelName) {
      y += toList;
      w += wider;
    } else if (name == RestoreFormLayout::kTicksName) {
      y += toList;
      w += wider;
      // With 100 pixels gained in height, the copies' list grows by 40, and this one moves down by
      // 40 and grows by 60, so its lower edge moves by the full 100 like the buttons.
      h += taller - toList;
    } else if (described.kind == form::ControlKind::OkButton ||
               described.kind == form::ControlKind::CancelButton ||
               described.kind == form::ControlKind::FillButton) {
      x += wider;
      y += taller;
    } else if (name == "NoBackups") {
      y += taller;
      w += wider;
    } else {
      // The remaining controls keep their height and place and only get wider.
      w += wider;
    }
    ::SetWindowPos(control, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The differences' one column, and the copies' last, as wide as their list.
  RECT inside{};
  ::GetClientRect(ticks_, &inside);
  ::SendMessageW(ticks_, LVM_SETCOLUMNWIDTH, 0, inside.right);
  ::GetClientRect(list_, &inside);
  // The first column keeps its width and the second takes the rest: 500 pixels inside and a first
  // column of 200 leave 300. The lower bound keeps it visible when the first column fills the
  // list.
  const int first = static_cast<int>(::SendMessageW(list_, LVM_GETCOLUMNWIDTH, 0, 0));
  ::SendMessageW(list_, LVM_SETCOLUMNWIDTH, 1, std::max<LONG>(scale(40), inside.right - first));
}

// Takes any row number, including the -1 the list view gives for no item. A copy is choosable
// exactly when its refusal text is empty.
bool RestoreDialog::Choosable(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < entries_.size() &&
         entries_[static_cast<std::size_t>(row)].refusal.empty();
}

// Asks the list view each time instead of keeping a copy of the selection. A start of -1 searches
// from the first row.
std::optional<std::size_t> RestoreDialog::Selected() const {
  const int row = static_cast<int>(
      ::SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (!Choosable(row)) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void RestoreDialog::SelectionChanged() {
  // Filling the list makes it send LVN_ITEMCHANGED for its rows. The flag keeps Handle from
  // calling TicksChanged on a half-filled list; the one call at the end does it instead.
  filling_ = true;
  ::SendMessageW(ticks_, LVM_DELETEALLITEMS, 0, 0);
  const std::optional<std::size_t> row = Selected();
  if (row) {
    const BackupEntry& entry = entries_[*row];
    std::vector<std::string> lines;
    for (const CharacterDifference& difference : entry.differences) {
      lines.push_back(FileComparison::Line(difference));
    }
    // Nothing to tick: the reason, without a box.
    const bool reason = entry.differences.empty();
    // A copy without differences gets a single line that says why, so a selected copy never shows
    // an empty list, and row 0, focused below, exists.
    if (reason) {
      lines.emplace_back(Tr(BackupCatalog::FileDamaged(entry) ? TextId::RestoreOnlyWhole
                                                              : TextId::RestoreNoCharacterDiffers));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::wstring text = Wide(lines[i]);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(i);
      item.pszText = const_cast<wchar_t*>(text.c_str());
      ::SendMessageW(ticks_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      LVITEMW state{};
      state.stateMask = LVIS_STATEIMAGEMASK;
      // Image 2 is the ticked box, 0 none.
      state.state = INDEXTOSTATEIMAGEMASK(reason ? 0 : 2);
      ::SendMessageW(ticks_, LVM_SETITEMSTATE, i, reinterpret_cast<LPARAM>(&state));
    }
    LVITEMW first{};
    first.stateMask = first.state = LVIS_FOCUSED | LVIS_SELECTED;
    ::SendMessageW(ticks_, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
  }
  filling_ = false;
  // A selected copy is enough for the whole file, whereas the restore button also depends on the
  // ticks.
  if (whole_ != nullptr) ::EnableWindow(whole_, row.has_value());
  TicksChanged();
}

// Where the copy has differences, value i belongs to differences[i], because SelectionChanged adds
// the rows in that order.
std::vector<bool> RestoreDialog::Ticks() const {
  std::vector<bool> ticks;
  const int count = static_cast<int>(::SendMessageW(ticks_, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    ticks.push_back(ListView_GetCheckState(ticks_, static_cast<UINT>(i)) != 0);
  }
  return ticks;
}

void RestoreDialog::TicksChanged() {
  const std::optional<std::size_t> row = Selected();
  ::EnableWindow(restore_, row && BackupChoice::Takes(entries_[*row], Ticks()));
}

// Tests again what the buttons' enabled state already shows, since Enter can send the command
// while the restore button is disabled. Taking the whole file skips the test of the ticks.
void RestoreDialog::Finish(bool whole) {
  const std::optional<std::size_t> row = Selected();
  // Enter with nothing ticked does nothing.
  if (!row || (!whole && !BackupChoice::Takes(entries_[*row], Ticks()))) return;
  chosen_ = BackupChoice::Of(*row, entries_[*row], Ticks(), whole);
  done_ = true;
  // Wakes the dialog's loop.
  ::PostMessageW(window_, WM_NULL, 0, 0);
}

LRESULT CALLBACK RestoreDialog::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The first message that carries the object, passed as the last argument of the window's
  // creation. Earlier ones, such as WM_GETMINMAXINFO, find no pointer and get the default
  // handling.
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<RestoreDialog*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<RestoreDialog*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT RestoreDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kRestoreId) {
        // Enter on the lists reaches here too: only a choosable row with ticks is taken.
        Finish(false);
        return 0;
      }
      if (LOWORD(wParam) == kCancelId) {
        // An empty choice is what tells the caller that the dialog was cancelled.
        chosen_.reset();
        done_ = true;
        ::PostMessageW(window_, WM_NULL, 0, 0);
        return 0;
      }
      // This button has no id constant here, so it is known by its window handle, which lParam
      // carries for a control's message.
      if (whole_ != nullptr && reinterpret_cast<HWND>(lParam) == whole_ &&
          HIWORD(wParam) == BN_CLICKED) {
        Finish(true);
        return 0;
      }
      break;
    case WM_CLOSE:
      chosen_.reset();
      done_ = true;
      ::PostMessageW(window_, WM_NULL, 0, 0);
      return 0;
    case WM_SIZE:
      // The first WM_SIZE can come during creation, before there are controls to place.
      if (builder_ != nullptr) Layout(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_GETMINMAXINFO: {
      // No smaller than described.
      RECT frame{0, 0, Dpi::Scale(RestoreFormLayout::kWidth, dpi_),
                 Dpi::Scale(RestoreFormLayout::kHeight, dpi_)};
      // The described size is that of the client area, but the limit applies to the whole window,
      // so the border and title bar are added.
      Dpi::AdjustWindowRect(frame, static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_STYLE)),
                            false, static_cast<DWORD>(::GetWindowLongPtrW(window_, GWL_EXSTYLE)),
                            dpi_);
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
      return 0;
    }
    case WM_DPICHANGED: {
      // Another monitor's scale: the fonts and the frame follow, the lists keep their share.
      dpi_ = HIWORD(wParam);
      // dpi_ is already the new one here, because the SetWindowPos below can send WM_SIZE, and
      // Layout scales by dpi_.
      if (builder_ != nullptr) builder_->Place(dpi_);
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      ::SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom == ticks_) {
        if (header->code == LVN_ITEMCHANGED && !filling_) TicksChanged();
        break;
      }
      if (header->hwndFrom != list_) break;
      switch (header->code) {
        case LVN_ITEMCHANGING: {
          // A refused row cannot be selected; it stays in the list with its reason.
          const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
          // TRUE forbids the change. Only gaining the selection is stopped; losing it, or a change
          // of focus alone, passes.
          if ((change->uChanged & LVIF_STATE) != 0 && (change->uNewState & LVIS_SELECTED) != 0 &&
              !Choosable(change->iItem)) {
            return TRUE;
          }
          return FALSE;
        }
        case LVN_ITEMCHANGED: {
          const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
          // The XOR leaves the selected bit only if it changed, so a mere move of the focus does
          // not refill the differences and lose the player's ticks. Going from one row to another
          // can report the loss and the gain separately, and the list is then refilled for each.
          if ((change->uChanged & LVIF_STATE) != 0 &&
              ((change->uNewState ^ change->uOldState) & LVIS_SELECTED) != 0) {
            SelectionChanged();
          }
          return 0;
        }
        case NM_CUSTOMDRAW: {
          auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
          // Without this answer the list view would not send the stage for single rows that is
          // handled next.
          if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
          if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            // Greyed, as a disabled row.
            if (!Choosable(static_cast<int>(draw->nmcd.dwItemSpec))) {
              draw->clrText = ::GetSysColor(COLOR_GRAYTEXT);
            }
            return CDRF_DODEFAULT;
          }
          return CDRF_DODEFAULT;
        }
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace san8::win
