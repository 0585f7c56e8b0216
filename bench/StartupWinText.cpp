// The yardstick for the Windows window's start-up: the smallest Win32 window that shows one line
// of Chinese text in 宋体, ending once it has painted.
#include <windows.h>

namespace {

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    // A negative height asks for characters 12 units high, not a 12-unit cell including internal
    // leading.
    HFONT font = ::CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                               0, 0, L"宋体");
    // The old font is kept because a font still selected into a device context must not be
    // deleted.
    HGDIOBJ old = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    const wchar_t text[] = L"三国志 8 中文版 --  人物编辑器";
    ::TextOutW(dc, 8, 8, text, static_cast<int>(wcslen(text)));
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    ::EndPaint(window, &paint);
    // BeginPaint has validated the window by now; otherwise WM_PAINT would keep coming and the
    // message loop would not run dry.
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof(type);
  type.lpfnWndProc = Proc;
  type.hInstance = instance;
  // A system colour brush belongs to the system, so it is not deleted.
  type.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  type.lpszClassName = L"StartupText";
  ::RegisterClassExW(&type);
  HWND window =
      ::CreateWindowExW(0, L"StartupText", L"Start-up", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 687, 480, nullptr, nullptr, instance, nullptr);
  ::ShowWindow(window, show);
  ::UpdateWindow(window);
  MSG message;
  // UpdateWindow has already sent the paint straight to Proc. PeekMessageW does not wait, so the
  // loop ends when the queue is empty.
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
