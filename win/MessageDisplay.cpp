#include "MessageDisplay.h"

#include "WideText.h"

namespace san8::win {

void MessageBoxes::ShowError(HWND owner, const std::string& title, const std::string& text) {
  ::MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONERROR);
}

void MessageBoxes::ShowNotice(HWND owner, const std::string& title, const std::string& text) {
  ::MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONWARNING);
}

}  // namespace san8::win
