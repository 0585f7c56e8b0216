#pragma once

#include <windows.h>

#include <string>

namespace san8::win {

// The system clipboard's text (CF_UNICODETEXT), as UTF-8.
class Clipboard {
 public:
  // Throws FileError when another program holds the clipboard for too long.
  static void SetText(HWND owner, const std::string& text);
  // Empty when the clipboard holds no text.
  static std::string Text(HWND owner);
};

}  // namespace san8::win
