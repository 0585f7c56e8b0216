#pragma once

#include <windows.h>

#include <string>

namespace san8::win {

// The whole text of a control.
std::wstring TextOf(HWND control);
// The first line of the text on the clipboard: what a paste puts into a one-line box.
std::wstring ClipboardLine(HWND box);

}  // namespace san8::win
