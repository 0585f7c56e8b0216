#pragma once

namespace san8::form {

// A control's place in its parent, in pixels at 96 DPI.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace san8::form
