// Waits for the editor's main window, prints the text of its status line (UTF-8) and closes the
// window. The zip's check starts san8editor.exe with no file named, in a Wine prefix laid out as
// a game launcher lays it out, and reads from this whether the window found the game's file by
// itself; no test-only behaviour is needed in the program.
// Usage: status_line_probe.exe [SECONDS]   (how long to wait for the window and the file; 60)
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The main window's class (win/MainWindow.h).
constexpr const wchar_t* kEditorWindowClass = L"San8EditorMainWindow";

std::wstring TextOf(HWND window) {
  // WM_GETTEXT, unlike the status bar's own SB_GETTEXT, is carried between processes; a status
  // bar answers it with its first part.
  wchar_t text[512] = {};
  ::SendMessageW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
  return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int seconds = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 60;
  HWND status = nullptr;
  HWND window = nullptr;
  std::wstring text;
  for (int tenths = 0; tenths < seconds * 10; ++tenths) {
    window = ::FindWindowW(kEditorWindowClass, nullptr);
    if (window) status = ::FindWindowExW(window, nullptr, STATUSCLASSNAMEW, nullptr);
    // An open at start sets the status line before the first message is handled.
    if (status) text = TextOf(status);
    if (!text.empty()) break;
    ::Sleep(100);
  }
  if (!window) {
    std::fputs("status_line_probe: no editor window\n", stderr);
    return 1;
  }
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(size > 0 ? size - 1 : 0, '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fputs("\n", stdout);
  std::fflush(stdout);
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  return text.empty() ? 1 : 0;
}
