#pragma once

#include <windows.h>

namespace san8::win {

// A flat button, as the tool bar's and the skills' buttons: flat until the mouse is over it,
// sunken while pressed, and raised and filled in the highlight colours while it is checked
// (BM_SETCHECK, a chosen skill). Shows its text, or a picture set with BM_SETIMAGE (IMAGE_ICON).
// A click, BM_CLICK, or Space while it has the keyboard tells the parent BN_CLICKED. A click
// leaves the keyboard where it was; Tab reaches it only with WS_TABSTOP, and an arrow key takes
// the keyboard, and the Tab stop, to the button set beside it that way (kSetBeside).
class FlatButton {
 public:
  static constexpr const wchar_t* kClassName = L"San8FlatButton";
  // lParam: the picture shown while the button is disabled.
  static constexpr UINT kSetDisabledImage = WM_USER + 1;
  // wParam: the arrow (form::Arrow); lParam: the button an arrow key that way moves to.
  static constexpr UINT kSetBeside = WM_USER + 2;
  static void Register(HINSTANCE instance);
};

}  // namespace san8::win
