/*
 * Reads text from a control or the clipboard into wide strings.
 */
#include "EditText.h"

namespace san8::win {

std::wstring TextOf(HWND control) {
  const int length = ::GetWindowTextLengthW(control);
  // One more than the length, as GetWindowTextW writes a closing zero; resize drops it again.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  ::GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::wstring ClipboardLine(HWND box) {
  std::wstring text;
  if (::OpenClipboard(box)) {
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
      if (const auto* locked = static_cast<const wchar_t*>(::GlobalLock(data))) {
        text = locked;
        ::GlobalUnlock(data);
      }
    }
    ::CloseClipboard();
  }
  // Without a line break the search gives npos and substr keeps everything.
  return text.substr(0, text.find_first_of(L"\r\n"));
}

}  // namespace san8::win
