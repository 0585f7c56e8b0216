#include "BatchDialog.h"

#include "BatchFormLayout.h"
#include "Dpi.h"
#include "EditText.h"
#include "WideText.h"

namespace san8::win {

using form::BatchFormLayout;

std::optional<BatchChange> BatchDialog::Ask(HWND owner, UINT dpi, std::size_t characters) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  static const bool registered = [instance] {
    WNDCLASSEXW type{};
    type.cbSize = sizeof(type);
    type.lpfnWndProc = &BatchDialog::Proc;
    type.hInstance = instance;
    type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = kClassName;
    return ::RegisterClassExW(&type) != 0;
  }();
  (void)registered;

  BatchDialog dialog;
  RECT frame{0, 0, Dpi::Scale(BatchFormLayout::kWidth, dpi),
             Dpi::Scale(BatchFormLayout::kHeight, dpi)};
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  Dpi::AdjustWindowRect(frame, style, false, exStyle, dpi);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT over{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  if (owner != nullptr) ::GetWindowRect(owner, &over);
  const int x = over.left + (over.right - over.left - width) / 2;
  const int y = over.top + (over.bottom - over.top - height) / 2;
  const std::wstring title = Wide(BatchFormLayout::Title());
  HWND window = ::CreateWindowExW(exStyle, kClassName, title.c_str(), style, x, y, width, height,
                                  owner, nullptr, instance, &dialog);
  if (window == nullptr) return std::nullopt;
  dialog.builder_ = std::make_unique<FormBuilder>(instance, window);
  dialog.controls_ = BatchFormLayout::Controls(characters);
  dialog.builder_->BuildControls(dialog.controls_, kFirstId);
  dialog.builder_->SetTabOrder(BatchFormLayout::TabOrder());
  dialog.builder_->Place(dpi);

  const bool ownerEnabled = owner != nullptr && ::IsWindowEnabled(owner);
  if (ownerEnabled) ::EnableWindow(owner, FALSE);
  ::ShowWindow(window, SW_SHOW);
  ::SetFocus(dialog.builder_->Control(BatchFormLayout::kAbilityName));
  MSG message;
  while (!dialog.done_ && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (::IsDialogMessageW(window, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  if (!dialog.done_ && message.message == WM_QUIT) {
    ::PostQuitMessage(static_cast<int>(message.wParam));
  }
  std::optional<BatchChange> change;
  const auto finish = [&] {
    if (ownerEnabled) ::EnableWindow(owner, TRUE);
    ::DestroyWindow(window);
  };
  try {
    if (dialog.accepted_) {
      change = BatchChange::FromChoices(
          dialog.Chosen(BatchFormLayout::kAbilityName),
          dialog.Chosen(BatchFormLayout::kAbilityHowName),
          Utf8(TextOf(dialog.builder_->Control(BatchFormLayout::kValueName))),
          dialog.Chosen(BatchFormLayout::kSkillName), dialog.Chosen(BatchFormLayout::kSkillHowName),
          dialog.Chosen(BatchFormLayout::kTacticName), dialog.Chosen(BatchFormLayout::kLevelName));
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return change;
}

int BatchDialog::Chosen(const char* name) const {
  return static_cast<int>(::SendMessageW(builder_->Control(name), CB_GETCURSEL, 0, 0));
}

LRESULT CALLBACK BatchDialog::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<BatchDialog*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<BatchDialog*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT BatchDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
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
      break;
    case WM_CLOSE:
      finish(false);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace san8::win
