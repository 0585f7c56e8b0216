#pragma once

#include <windows.h>

namespace san8::win {

// A flat button that takes no focus, as the tool bar's and the skills' buttons: flat until the
// mouse is over it, sunken while pressed, and raised for good while it is checked (BM_SETCHECK,
// a chosen skill). Shows its text, or a picture set with BM_SETIMAGE (IMAGE_ICON). A click, or
// BM_CLICK, tells the parent BN_CLICKED.
class FlatButton {
 public:
  static constexpr const wchar_t* kClassName = L"San8FlatButton";
  // lParam: the picture shown while the button is disabled.
  static constexpr UINT kSetDisabledImage = WM_USER + 1;
  static void Register(HINSTANCE instance);
};

}  // namespace san8::win
