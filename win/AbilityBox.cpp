#include "AbilityBox.h"

#include <commctrl.h>

#include <string>

#include "EditText.h"
#include "FullWidthDigits.h"

namespace san8::win {

namespace {

// A full-width digit or sign as its ASCII form, other characters as they are.
std::wstring WithAsciiDigits(std::wstring text) {
  for (wchar_t& unit : text) unit = static_cast<wchar_t>(FullWidthDigits::ToAscii(unit));
  return text;
}

}  // namespace

void AbilityBox::Subclass(HWND box) { ::SetWindowSubclass(box, Proc, 1, 0); }

LRESULT CALLBACK AbilityBox::Proc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR) {
  switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR:
      // An input method in full-width mode types ９ for 9: the box takes the 9, within its
      // limit of characters.
      wParam = static_cast<WPARAM>(FullWidthDigits::ToAscii(static_cast<char32_t>(wParam)));
      break;
    case WM_PASTE:
      // EM_REPLACESEL keeps to the box's limit, as the box's own paste does.
      ::SendMessageW(box, EM_REPLACESEL, TRUE,
                     reinterpret_cast<LPARAM>(WithAsciiDigits(ClipboardLine(box)).c_str()));
      return 0;
    default:
      break;
  }
  return ::DefSubclassProc(box, message, wParam, lParam);
}

void AbilityBox::Fold(HWND box) {
  const std::wstring text = TextOf(box);
  const std::wstring folded = WithAsciiDigits(text);
  if (folded == text) return;
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  ::SetWindowTextW(box, folded.c_str());
  // One character for one: the cursor stays where it was.
  ::SendMessageW(box, EM_SETSEL, start, end);
}

}  // namespace san8::win
