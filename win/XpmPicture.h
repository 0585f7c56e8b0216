#pragma once

#include <windows.h>

#include <optional>

namespace san8::win {

// A tool bar picture from its XPM text (the same files the Qt window shows), as an icon: light
// grey (#C0C0C0) and "None" are transparent. Drawn larger when `scale` is above 1, pixel by
// pixel, so the small picture keeps its look on a high-DPI screen.
// `disabled` gives the picture of a button that cannot be pressed: its dark pixels grey, the
// light ones white, as Windows shows a disabled tool bar button.
// `oneColour`, where given, draws the picture's dark pixels in that colour and leaves its light
// ones out: its lines in the system's text colour, for a high-contrast or dark scheme.
HICON XpmIcon(const char* const* xpm, int scale, bool disabled,
              std::optional<COLORREF> oneColour = std::nullopt);

}  // namespace san8::win
