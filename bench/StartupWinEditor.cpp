// Start-up of the Windows window to its first paint: what san8editor.exe does, ending once the
// window and all its controls have painted.
#include <windows.h>

#include "TAbout_Form.h"
#include "TMainForm.h"
#include "MessageDisplay.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  san8::win::MessageBoxes display;
  san8::win::TMainForm::Register(instance);
  san8::win::TMainForm window(instance, display);
  window.Show(show);
  // Every paint that showing the window asked for, then out.
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
