/*
 * Picks a readable text colour for a window's face from Windows' current colours and the
 * description's own.
 */
#include "HighContrast.h"

#include "Contrast.h"

namespace san8::win {

bool HighContrast::On() {
  HIGHCONTRASTW scheme{};
  scheme.cbSize = sizeof(scheme);
  return ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(scheme), &scheme, 0) &&
         (scheme.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

form::Colour HighContrast::System(int index) {
  const COLORREF colour = ::GetSysColor(index);
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

COLORREF HighContrast::TextOnFace(const form::Colour& described) {
  // In high contrast the described colour is not even tested; otherwise it must pass Reads against
  // the current button face.
  if (On() || !form::Contrast::Reads(described, System(COLOR_BTNFACE))) {
    return ::GetSysColor(COLOR_BTNTEXT);
  }
  return RGB(described.red, described.green, described.blue);
}

}  // namespace san8::win
