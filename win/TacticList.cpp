/*
 * Filters a combo box's wheel messages through a window subclass; an open drop-down still scrolls
 * without the focus.
 */
#include "TacticList.h"

#include <commctrl.h>

namespace san8::win {

void TacticList::Subclass(HWND list) { ::SetWindowSubclass(list, Proc, 1, 0); }

LRESULT CALLBACK TacticList::Proc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR) {
  if (message == WM_MOUSEWHEEL && ::GetFocus() != list &&
      !::SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0)) {
    // Ends the message here, so the selection stays.
    return 0;
  }
  return ::DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace san8::win
