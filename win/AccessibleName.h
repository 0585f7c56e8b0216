#pragma once

#include <windows.h>

#include <string>

namespace san8::win {

// What a screen reader hears for a control whose own text does not say what it is (a box, a
// picture, one of three 全满), and, for a toggle (a skill), its role and whether it is checked.
// The control answers WM_GETOBJECT with the system's own accessible object for it, with the
// name, role and state put right: the way MSAA and UI Automation's MSAA proxy both read, and
// the one way Wine reads too.
class AccessibleName {
 public:
  // `name` must outlive the control, and may change; empty: the control's own text.
  static void Give(HWND control, const std::wstring* name, bool toggle);
};

}  // namespace san8::win
