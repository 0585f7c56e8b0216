#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "ControlEntry.h"

namespace san8::win {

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
  void Show();
  void Hide();
  // The title, texts and fonts in the language of the run.
  void ShowTexts();

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Build();
  void Place();

  HINSTANCE instance_;
  HWND window_ = nullptr;
  UINT dpi_ = 96;
  std::vector<std::pair<const form::ControlEntry*, HWND>> controls_;
  std::vector<HFONT> fonts_;
};

}  // namespace san8::win
