#pragma once

#include <windows.h>

namespace san8::win {

// A program run as administrator hears nothing dropped from Explorer, which runs with fewer
// rights, unless it lets exactly the messages of a drop through to its window.
class DropFilter {
 public:
  // Lets WM_DROPFILES and the two messages that carry the dropped names reach `window` from
  // programs with fewer rights. Gives how many of the three were let through: none where
  // Windows has no such call (it came with Windows 7), which is looked up when run.
  static int AllowFromExplorer(HWND window);
};

}  // namespace san8::win
