#pragma once

#include <windows.h>

namespace san8::win {

// A tactic's drop-down list: the wheel edits it only when the player has put the focus in it; a
// wheel turned while the mouse merely passes over must not change a tactic.
class TacticList {
 public:
  static void Subclass(HWND list);

 private:
  static LRESULT CALLBACK Proc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR);
};

}  // namespace san8::win
