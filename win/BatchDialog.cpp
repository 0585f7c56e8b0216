/*
 * Runs a modal dialog and turns the state of its controls into a BatchChange. Ask keeps the dialog
 * object on its own stack, and the window procedure finds it again through GWLP_USERDATA. Handle
 * only records the answer in accepted_ and done_; the controls are read after the modal loop ends
 * and before the window is destroyed, because their contents go with it.
 */
#include "BatchDialog.h"

#include <commctrl.h>

#include "BatchFormLayout.h"
#include "EditText.h"
#include "ModalDialog.h"
#include "WideText.h"

namespace san8::win {

using form::BatchFormLayout;

std::optional<BatchChange> BatchDialog::Ask(HWND owner, UINT dpi, std::size_t characters) {
  ModalDialog::Register(kClassName, &BatchDialog::Proc);
  BatchDialog dialog;
  HWND window = ModalDialog::Create(kClassName, BatchFormLayout::Title(), owner, dpi,
                                    BatchFormLayout::kWidth, BatchFormLayout::kHeight, &dialog);
  if (window == nullptr) return std::nullopt;
  dialog.builder_ = std::make_unique<FormBuilder>(::GetModuleHandleW(nullptr), window);
  dialog.controls_ = BatchFormLayout::Controls(characters);
  // Numbering starts at 100, clear of IDOK (1) and IDCANCEL (2), which Handle tests first.
  dialog.builder_->BuildControls(dialog.controls_, kFirstId);
  dialog.builder_->SetTabOrder(BatchFormLayout::TabOrder());
  dialog.builder_->Place(dpi);
  ModalDialog::Run(window, owner, dialog.builder_->Control(BatchFormLayout::kAbilityName),
                   dialog.done_);
  std::optional<BatchChange> change;
  // Runs on both ways out: a window left behind by an exception would keep a pointer to `dialog`,
  // which is gone once Ask returns.
  const auto finish = [&] { ::DestroyWindow(window); };
  try {
    if (dialog.accepted_) {
      change = BatchChange::FromChoices(
          {.ability = dialog.Chosen(BatchFormLayout::kAbilityName),
           .abilityHow = dialog.Chosen(BatchFormLayout::kAbilityHowName),
           .value = Utf8(TextOf(dialog.builder_->Control(BatchFormLayout::kValueName))),
           .skills = dialog.Ticked(BatchFormLayout::kSkillName),
           .skillHow = dialog.Chosen(BatchFormLayout::kSkillHowName),
           .tactics = dialog.Ticked(BatchFormLayout::kTacticName),
           .level = dialog.Chosen(BatchFormLayout::kLevelName)});
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return change;
}

// The index of the chosen entry, counted from 0, or CB_ERR (-1) when none is chosen.
int BatchDialog::Chosen(const char* name) const {
  return static_cast<int>(::SendMessageW(builder_->Control(name), CB_GETCURSEL, 0, 0));
}

std::vector<bool> BatchDialog::Ticked(const char* name) const {
  HWND list = builder_->Control(name);
  std::vector<bool> ticks;
  const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) ticks.push_back(ListView_GetCheckState(list, row) != 0);
  return ticks;
}

// Works on a copy of the ticks: BatchChange decides their new state, then each row of the list is
// set from it.
void BatchDialog::TickAll(const char* name) {
  std::vector<bool> ticks = Ticked(name);
  BatchChange::TickAll(ticks);
  HWND list = builder_->Control(name);
  for (std::size_t row = 0; row < ticks.size(); ++row) {
    ListView_SetCheckState(list, static_cast<UINT>(row), ticks[row] ? TRUE : FALSE);
  }
}

LRESULT CALLBACK BatchDialog::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<BatchDialog*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<BatchDialog*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages that come before WM_NCCREATE have no object yet and take the default way.
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT BatchDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // The flag alone would not wake a loop waiting for messages; the posted WM_NULL gives it one,
  // after which it can see done_.
  const auto finish = [this](bool accepted) {
    accepted_ = accepted;
    done_ = true;
    ::PostMessageW(window_, WM_NULL, 0, 0);
  };
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        finish(true);
        return 0;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        finish(false);
        return 0;
      }
      if (HIWORD(wParam) == BN_CLICKED) {
        const auto from = reinterpret_cast<HWND>(lParam);
        if (from == builder_->Control(BatchFormLayout::kSkillsAllName)) {
          TickAll(BatchFormLayout::kSkillName);
          return 0;
        }
        if (from == builder_->Control(BatchFormLayout::kTacticsAllName)) {
          TickAll(BatchFormLayout::kTacticName);
          return 0;
        }
      }
      break;
    // Not passed on, because DefWindowProcW would destroy the window while Ask still needs it.
    case WM_CLOSE:
      finish(false);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace san8::win
