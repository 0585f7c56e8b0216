#pragma once

#include <string>

#include "FontRole.h"

namespace san8::form {

// A font as the windows ask for it. Where the family is missing, each window puts its own
// stand-in in; an empty family is the system's font for that role.
struct FontChoice {
  std::string family;  // UTF-8
  int pixels = 0;      // character height in pixels at 96 DPI; 0 with the system's font
  bool bold = false;
  bool underline = false;

  static FontChoice Of(FontRole role);
};

}  // namespace san8::form
