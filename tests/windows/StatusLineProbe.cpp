// Waits for the editor's main window, clicks its open button as a player's first click would,
// prints the text of its status line (UTF-8) and closes the window. The zip's check starts
// san8editor.exe with no file named, in a Wine prefix laid out as a game launcher lays it out,
// and reads from this whether the open found the game's file by itself (no dialog); no
// test-only behaviour is needed in the program.
// Usage: status_line_probe.exe [SECONDS]   (how long to wait for the window and the file; 60)
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The main window's class and its buttons' class (win/TMainForm.h, win/FlatButton.h). The open
// button is the first button of the tool bar, so the first of that class.
constexpr const wchar_t* kEditorWindowClass = L"San8EditorMainWindow";
constexpr const wchar_t* kButtonClass = L"San8FlatButton";

std::wstring TextOf(HWND window) {
  // WM_GETTEXT, unlike the status bar's own SB_GETTEXT, is carried between processes; a status
  // bar answers it with its first part.
  // Only the length answered counts: with nothing to give, the buffer comes back untouched
  // from another process, without even its terminating zero.
  wchar_t text[512] = {};
  const LRESULT length =
      ::SendMessageW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
  return std::wstring(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int seconds = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 60;
  HWND window = nullptr;
  HWND status = nullptr;
  HWND open = nullptr;
  std::wstring text;
  bool clicked = false;
  for (int tenths = 0; tenths < seconds * 10; ++tenths) {
    if (!window) window = ::FindWindowW(kEditorWindowClass, nullptr);
    if (window && !status) status = ::FindWindowExW(window, nullptr, STATUSCLASSNAMEW, nullptr);
    if (window && !open) open = ::FindWindowExW(window, nullptr, kButtonClass, nullptr);
    if (open && status && !clicked) {
      // Posted: an open that finds nothing shows its dialog, which would hold a sent message.
      ::PostMessageW(open, BM_CLICK, 0, 0);
      clicked = true;
    }
    if (clicked) text = TextOf(status);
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
