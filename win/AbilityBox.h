#pragma once

#include <windows.h>

namespace san8::win {

// An ability box: full-width digits and signs, typed, pasted or put in by an input method,
// become ASCII within the box's limit of characters.
class AbilityBox {
 public:
  static void Subclass(HWND box);
  // After the box's text changed (EN_CHANGE): an input method may put its result into the box
  // itself, past the messages the box sees.
  static void Fold(HWND box);

 private:
  static LRESULT CALLBACK Proc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR);
};

}  // namespace san8::win
