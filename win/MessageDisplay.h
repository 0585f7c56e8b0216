#pragma once

#include <windows.h>

#include <string>

#include "EditorView.h"

namespace san8::win {

// Where the window's messages to the player go: message boxes in the program, a recorder in
// the tests. Texts are UTF-8.
class MessageDisplay {
 public:
  virtual ~MessageDisplay() = default;
  virtual void ShowError(HWND owner, const std::string& title, const std::string& text) = 0;
  virtual void ShowNotice(HWND owner, const std::string& title, const std::string& text) = 0;
  // Asks whether to save the changed character first: 保存 (the default), 不保存, 取消; closing
  // the box without an answer is 取消.
  virtual UnsavedAnswer AskUnsaved(HWND owner, const std::string& title,
                                   const std::string& characterName) = 0;
};

// MessageBoxW: the error icon for errors, the warning icon for notices.
class MessageBoxes : public MessageDisplay {
 public:
  void ShowError(HWND owner, const std::string& title, const std::string& text) override;
  void ShowNotice(HWND owner, const std::string& title, const std::string& text) override;
  UnsavedAnswer AskUnsaved(HWND owner, const std::string& title,
                           const std::string& characterName) override;
};

}  // namespace san8::win
