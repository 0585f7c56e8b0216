/*
 * Makes the frame of a modal dialog and runs its message loop. A window class is registered first,
 * a window of it is created hidden, and the loop then shows it and handles messages until the
 * caller's flag turns true. The loop does not destroy the dialog itself.
 */
#include "ModalDialog.h"

#include <set>

#include "Dpi.h"
#include "WideText.h"

namespace san8::win {

void ModalDialog::Register(const wchar_t* name, WNDPROC proc) {
  static std::set<std::wstring> registered;
  // A name already in the set ends the call, so a second call with another procedure changes
  // nothing.
  if (!registered.insert(name).second) return;
  WNDCLASSEXW type{};
  type.cbSize = sizeof(type);
  type.lpfnWndProc = proc;
  type.hInstance = ::GetModuleHandleW(nullptr);
  type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = name;
  ::RegisterClassExW(&type);
}

HWND ModalDialog::Create(const wchar_t* name, const std::string& title, HWND owner, UINT dpi,
                         int width, int height, void* self, bool resizable) {
  RECT frame{0, 0, Dpi::Scale(width, dpi), Dpi::Scale(height, dpi)};
  const DWORD style =
      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | (resizable ? WS_THICKFRAME : 0);
  const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  Dpi::AdjustWindowRect(frame, style, false, exStyle, dpi);
  const int outerWidth = frame.right - frame.left;
  const int outerHeight = frame.bottom - frame.top;
  // Centred over the window.
  RECT over{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  if (owner != nullptr) ::GetWindowRect(owner, &over);
  // An owner from 100 to 900 and an outer width of 400 give 100 + (800 - 400) / 2 = 300.
  const int x = over.left + (over.right - over.left - outerWidth) / 2;
  const int y = over.top + (over.bottom - over.top - outerHeight) / 2;
  return ::CreateWindowExW(exStyle, name, Wide(title).c_str(), style, x, y, outerWidth, outerHeight,
                           owner, nullptr, ::GetModuleHandleW(nullptr), self);
}

void ModalDialog::Run(HWND dialog, HWND owner, HWND focus, const bool& done) {
  // An owner that was already disabled is left disabled afterwards, as when another dialog holds
  // it.
  const bool ownerEnabled = owner != nullptr && ::IsWindowEnabled(owner);
  if (ownerEnabled) ::EnableWindow(owner, FALSE);
  ::ShowWindow(dialog, SW_SHOW);
  ::SetFocus(focus);
  MSG message;
  while (!done && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (::IsDialogMessageW(dialog, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  // The loop took WM_QUIT off the queue, so it is posted again for the outer loop to end too.
  if (!done && message.message == WM_QUIT) ::PostQuitMessage(static_cast<int>(message.wParam));
  // The owner comes back before the dialog goes, so the focus returns to it.
  if (ownerEnabled) ::EnableWindow(owner, TRUE);
}

}  // namespace san8::win
