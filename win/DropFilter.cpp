/*
 * Looks up the message filter call at run time and opens one window's filter for the messages of a
 * file drop, counting the successes.
 */
#include "DropFilter.h"

#include <initializer_list>

namespace san8::win {

namespace {

// WM_COPYGLOBALDATA: the dropped names' memory, handed from Explorer; in no header.
constexpr UINT kCopyGlobalData = 0x0049;

}  // namespace

int DropFilter::AllowFromExplorer(HWND window) {
  using Allow = BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT);
  HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  const auto allow = user32 == nullptr
                         ? nullptr
                         : reinterpret_cast<Allow>(reinterpret_cast<void*>(
                               ::GetProcAddress(user32, "ChangeWindowMessageFilterEx")));
  if (allow == nullptr) return 0;
  int allowed = 0;
  for (const UINT message :
       {static_cast<UINT>(WM_DROPFILES), static_cast<UINT>(WM_COPYDATA), kCopyGlobalData}) {
    // The filter belongs to the one window, so another window needs its own call; a refused
    // message is not counted and the rest are still tried.
    if (allow(window, message, MSGFLT_ALLOW, nullptr)) ++allowed;
  }
  return allowed;
}

}  // namespace san8::win
