#pragma once

#include <windows.h>

#include <string>

namespace san8::win {

// What the Windows window's own dialogs share: a window class of the dialog face, a frame
// centred over the owner at the owner's DPI, and a loop that keeps the owner disabled until the
// dialog is done.
class ModalDialog {
 public:
  // Registers the class `name` with `proc`, once per process and name.
  static void Register(const wchar_t* name, WNDPROC proc);
  // A dialog frame of `width` × `height` (unscaled client size) centred over `owner`; `self`
  // reaches `proc` in WM_NCCREATE's CREATESTRUCT. Null when it cannot be made.
  // `resizable`: a frame the player can drag larger.
  static HWND Create(const wchar_t* name, const std::string& title, HWND owner, UINT dpi, int width,
                     int height, void* self, bool resizable = false);
  // Shows `dialog`, puts the keyboard on `focus`, and runs its keys and messages until `done`;
  // the owner is disabled meanwhile and enabled again before the dialog is destroyed, so the
  // keyboard goes back to it.
  static void Run(HWND dialog, HWND owner, HWND focus, const bool& done);
};

}  // namespace san8::win
