#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "CharacterSet.h"
#include "FontChoice.h"

namespace san8::win {

// Makes the fonts the windows ask for, as a Windows in any language gives them: each by the
// name Windows knows in every language and with its character set. When the face Windows
// chose is not that font (it is not installed), another installed font of the set stands in, so
// Chinese text never falls to a font without Chinese characters.
class FontMaker {
 public:
  // `described` at `pixels` (at 96 DPI) scaled to `dpi`.
  static HFONT Make(const form::FontChoice& described, UINT dpi, int pixels);
  // The rule itself: `wanted` as it is when Windows takes it, else a stand-in of its
  // character set. `localName` is the font's name on a Chinese system, which a Chinese
  // Windows may report instead of the English one.
  static HFONT Make(const LOGFONTW& wanted, const std::wstring& localName, form::CharacterSet set);

  // The face `font` draws with, as Windows chose it.
  static std::wstring ChosenFace(HFONT font);
  // The installed font families that hold `charset`, in the system's order.
  static std::vector<std::wstring> FacesOf(BYTE charset);
  static BYTE CharsetOf(form::CharacterSet set);
};

}  // namespace san8::win
