#pragma once

#include <windows.h>

namespace san8::win {

// A tool bar picture from its XPM text (the same files the Qt window shows), as an icon: light
// grey (#C0C0C0) and "None" are transparent. Drawn larger when `scale` is above 1, pixel by
// pixel, so the small picture keeps its look on a high-DPI screen.
// `disabled` gives the picture of a button that cannot be pressed: its dark pixels grey, the
// light ones white, as Windows shows a disabled tool bar button.
HICON XpmIcon(const char* const* xpm, int scale, bool disabled);

}  // namespace san8::win
