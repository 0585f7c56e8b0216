#pragma once

#include <windows.h>

#include <string>

namespace san8::win {

// Where the window's messages to the player go: message boxes in the program, a recorder in
// the tests. Texts are UTF-8.
class MessageDisplay {
 public:
  virtual ~MessageDisplay() = default;
  virtual void ShowError(HWND owner, const std::string& title, const std::string& text) = 0;
  virtual void ShowNotice(HWND owner, const std::string& title, const std::string& text) = 0;
};

// MessageBoxW: the error icon for errors, the warning icon for notices.
class MessageBoxes : public MessageDisplay {
 public:
  void ShowError(HWND owner, const std::string& title, const std::string& text) override;
  void ShowNotice(HWND owner, const std::string& title, const std::string& text) override;
};

}  // namespace san8::win
