#pragma once

#include <windows.h>

#include "Colour.h"

namespace san8::win {

// The colour scheme the player chose in Windows: in a high-contrast scheme every colour is the
// system's, never the description's own.
class HighContrast {
 public:
  static bool On();
  // A system colour (COLOR_...) as the description writes colours.
  static form::Colour System(int index);
  // The description's colour for text on the face of a window, or the system's text colour
  // where the scheme is high contrast or the description's would not read on that face.
  static COLORREF TextOnFace(const form::Colour& described);
};

}  // namespace san8::win
