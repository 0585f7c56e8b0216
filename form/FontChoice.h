#pragma once

#include <string>
#include <vector>

#include "CharacterSet.h"
#include "FontRole.h"

namespace san8::form {

// A font as the windows ask for it. Where the family is missing, each window puts its own
// stand-in in; an empty family is the system's font for that role.
struct FontChoice {
  std::string family;  // UTF-8, the name a Chinese system gives it
  int pixels = 0;      // character height in pixels at 96 DPI; 0 with the system's font
  bool bold = false;
  bool underline = false;
  // The name Windows knows the font by in every language ("SimSun" for 宋体): a system in
  // another language matches only this one. Empty when `family` is that name.
  std::string windowsName;
  CharacterSet characterSet = CharacterSet::Default;

  static FontChoice Of(FontRole role);

  // The name to ask Windows for.
  const std::string& WindowsFamily() const { return windowsName.empty() ? family : windowsName; }

  // Chinese fonts of a character set that Windows has in every language, best first: what
  // stands in when a font asked for is not installed. Empty for the Western fonts.
  static std::vector<std::string> StandIns(CharacterSet set);
};

}  // namespace san8::form
