#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "Command.h"

namespace san8::win {

class FormBuilder;

// The About box: shown and hidden again and again, without blocking the main window.
class TAbout_Form {
 public:
  static constexpr const wchar_t* kClassName = L"San8EditorAboutBox";
  static void Register(HINSTANCE instance);

  TAbout_Form(HINSTANCE instance, HWND owner);
  ~TAbout_Form();
  TAbout_Form(const TAbout_Form&) = delete;
  TAbout_Form& operator=(const TAbout_Form&) = delete;

  HWND hwnd() const { return window_; }
  // Where its close button passes its command (the main window's runner); until then the box
  // hides itself.
  void SetCommands(std::function<void(form::Command, int)> commands);
  void Show();
  void Hide();
  // The title, texts and fonts in the language of the run.
  void ShowTexts();

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Place();

  HINSTANCE instance_;
  HWND window_ = nullptr;
  UINT dpi_ = 96;
  std::unique_ptr<FormBuilder> builder_;
  std::function<void(form::Command, int)> commands_;
  // The heading's font, made as small as it takes for the whole heading to show.
  HFONT headingFont_ = nullptr;
};

}  // namespace san8::win
