/*
 * Drives one tracking tooltip that is created with empty text and refilled for each message. Its
 * tool is registered under the window, not under a box, so one registration serves any box Show is
 * given. Show starts a timer on that window, and the window has to call Hide when the timer fires.
 */
#include "Balloon.h"

#include <commctrl.h>

#include "Dpi.h"
#include "WideText.h"

namespace san8::win {

namespace {

// How long the balloon stays.
constexpr UINT kMilliseconds = 6000;

// The tooltip finds its tool by hwnd and uId together, so each message must carry the same pair as
// TTM_ADDTOOLW did.
TOOLINFOW Tool(HWND window) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = window;
  tool.uId = 1;
  return tool;
}

}  // namespace

Balloon::Balloon(HINSTANCE instance, HWND window) : window_(window) {
  balloon_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | TTS_BALLOON, 0, 0, 0, 0,
                               window, nullptr, instance, nullptr);
  TOOLINFOW tool = Tool(window);
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.lpszText = const_cast<wchar_t*>(L"");
  ::SendMessageW(balloon_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Balloon::Show(HWND box, const std::string& text) {
  TOOLINFOW tool = Tool(window_);
  // lpszText only points at this string, so it has to live until the message is sent.
  const std::wstring wide = Wide(text);
  tool.lpszText = const_cast<wchar_t*>(wide.c_str());
  ::SendMessageW(balloon_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  // Below the box, pointing at it, and gone by itself: nothing waits for a click.
  RECT rect;
  ::GetWindowRect(box, &rect);
  ::SendMessageW(balloon_, TTM_TRACKPOSITION, 0,
                 MAKELPARAM((rect.left + rect.right) / 2, rect.bottom));
  ::SendMessageW(balloon_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  ::SetTimer(window_, kTimer, kMilliseconds, nullptr);
}

void Balloon::Hide() {
  // The tooltip is owned by the window and goes with it, so after that there is nothing to hide.
  if (balloon_ == nullptr || !::IsWindow(window_)) return;
  TOOLINFOW tool = Tool(window_);
  ::SendMessageW(balloon_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  ::KillTimer(window_, kTimer);
}

// Setting a maximum width is also what makes a tooltip wrap long text.
void Balloon::SetFont(HFONT font, UINT dpi) {
  ::SendMessageW(balloon_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  ::SendMessageW(balloon_, TTM_SETMAXTIPWIDTH, 0, Dpi::Scale(300, dpi));
}

}  // namespace san8::win
