#pragma once

#include "Colour.h"

namespace san8::form {

// How far apart two colours are to the eye (the contrast ratio of WCAG 2.1, 1:1 to 21:1), and
// whether a colour of the description still reads on the colours the system gives the window.
class Contrast {
 public:
  // What anything but body text needs against what is beside it: a picture, a mark, a frame,
  // a heading.
  static constexpr double kEnough = 3.0;

  static double Ratio(const Colour& one, const Colour& other);
  // Whether `colour` stands out from `background` by kEnough.
  static bool Reads(const Colour& colour, const Colour& background);
  // A background so dark that the description's dark pictures vanish on it.
  static bool Dark(const Colour& background);
};

}  // namespace san8::form
