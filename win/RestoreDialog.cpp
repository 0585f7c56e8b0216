#include "RestoreDialog.h"

#include <commctrl.h>

#include <string>

#include "ModalDialog.h"
#include "RestoreFormLayout.h"
#include "RestoreTexts.h"
#include "Texts.h"
#include "WideText.h"

namespace san8::win {

using form::RestoreFormLayout;

std::optional<std::size_t> RestoreDialog::Choose(HWND owner, UINT dpi,
                                                 const std::vector<BackupEntry>& entries) {
  ModalDialog::Register(kClassName, &RestoreDialog::Proc);
  RestoreDialog dialog(entries);
  HWND window = ModalDialog::Create(kClassName, RestoreFormLayout::Title(), owner, dpi,
                                    RestoreFormLayout::kWidth, RestoreFormLayout::kHeight, &dialog);
  if (window == nullptr) return std::nullopt;
  dialog.Build(dpi);
  ModalDialog::Run(window, owner, dialog.list_, dialog.done_);
  ::DestroyWindow(window);
  return dialog.chosen_;
}

void RestoreDialog::Build(UINT dpi) {
  builder_ = std::make_unique<FormBuilder>(::GetModuleHandleW(nullptr), window_);
  controls_ = RestoreFormLayout::Controls(!entries_.empty());
  builder_->BuildControls(controls_, kListId);
  builder_->SetTabOrder(RestoreFormLayout::TabOrder());
  builder_->Place(dpi);
  list_ = builder_->Control(RestoreFormLayout::kListName);
  restore_ = builder_->Control(RestoreFormLayout::kRestoreName);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::wstring when = Wide(RestoreTexts::When(entries_[i]));
    const std::wstring difference = Wide(BackupCatalog::DifferenceText(entries_[i]));
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(when.c_str());
    ::SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 1;
    item.pszText = const_cast<wchar_t*>(difference.c_str());
    ::SendMessageW(list_, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
  }

  // The newest backup that can be restored is selected at first.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (Choosable(static_cast<int>(i))) {
      LVITEMW state{};
      state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      state.state = LVIS_SELECTED | LVIS_FOCUSED;
      ::SendMessageW(list_, LVM_SETITEMSTATE, i, reinterpret_cast<LPARAM>(&state));
      break;
    }
  }
  ::EnableWindow(restore_, Selected().has_value());
}

bool RestoreDialog::Choosable(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < entries_.size() &&
         entries_[static_cast<std::size_t>(row)].refusal.empty();
}

std::optional<std::size_t> RestoreDialog::Selected() const {
  const int row = static_cast<int>(
      ::SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (!Choosable(row)) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void RestoreDialog::Finish(std::optional<std::size_t> chosen) {
  chosen_ = chosen;
  done_ = true;
  // Wakes the dialog's loop.
  ::PostMessageW(window_, WM_NULL, 0, 0);
}

LRESULT CALLBACK RestoreDialog::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
        // Enter on the list reaches here too: only a choosable row is taken.
        if (const auto chosen = Selected()) Finish(chosen);
        return 0;
      }
      if (LOWORD(wParam) == kCancelId) {
        Finish(std::nullopt);
        return 0;
      }
      break;
    case WM_CLOSE:
      Finish(std::nullopt);
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom != list_) break;
      switch (header->code) {
        case LVN_ITEMCHANGING: {
          // A refused row cannot be selected; it stays in the list with its reason.
          const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
          if ((change->uChanged & LVIF_STATE) != 0 && (change->uNewState & LVIS_SELECTED) != 0 &&
              !Choosable(change->iItem)) {
            return TRUE;
          }
          return FALSE;
        }
        case LVN_ITEMCHANGED:
          ::EnableWindow(restore_, Selected().has_value());
          return 0;
        case NM_DBLCLK: {
          const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
          if (Choosable(activate->iItem)) Finish(static_cast<std::size_t>(activate->iItem));
          return 0;
        }
        case NM_CUSTOMDRAW: {
          auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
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
