#pragma once

#include <windows.h>

#include <string>

namespace san8::win {

// The balloon that tells why a box refused a character: below the box, pointing at it, gone by
// itself after a while (the window passes its timer on) or when the window moves.
class Balloon {
 public:
  // The timer the balloon sets on its window.
  static constexpr UINT_PTR kTimer = 1;

  Balloon(HINSTANCE instance, HWND window);
  HWND hwnd() const { return balloon_; }

  void Show(HWND box, const std::string& text);
  void Hide();
  // After the window's fonts were made again.
  void SetFont(HFONT font, UINT dpi);

 private:
  HWND window_;
  HWND balloon_;
};

}  // namespace san8::win
