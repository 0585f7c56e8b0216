#include "Clipboard.h"

#include <cstring>

#include "FileError.h"
#include "Texts.h"
#include "WideText.h"

namespace san8::win {

namespace {

// Opens the clipboard for as long as it lives. Another program (a clipboard manager, a chat
// program looking at what was copied) may hold it for a moment: a few tries, then a refusal.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) {
    for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
      open_ = ::OpenClipboard(owner) != FALSE;
      if (!open_) ::Sleep(20);
    }
    if (!open_) throw FileError(std::string(Tr(TextId::ClipboardBusy)));
  }
  ~OpenedClipboard() { ::CloseClipboard(); }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;

 private:
  bool open_ = false;
};

}  // namespace

void Clipboard::SetText(HWND owner, const std::string& text) {
  const std::wstring wide = Wide(text);
  const SIZE_T bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) throw FileError(std::string(Tr(TextId::ClipboardBusy)));
  void* at = ::GlobalLock(memory);
  std::memcpy(at, wide.c_str(), bytes);
  ::GlobalUnlock(memory);
  const OpenedClipboard open(owner);
  ::EmptyClipboard();
  // The clipboard owns the memory once it takes it.
  if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) ::GlobalFree(memory);
}

std::string Clipboard::Text(HWND owner) {
  if (!::IsClipboardFormatAvailable(CF_UNICODETEXT)) return {};
  const OpenedClipboard open(owner);
  HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return {};
  const auto* text = static_cast<const wchar_t*>(::GlobalLock(data));
  if (text == nullptr) return {};
  // Another program's text need not end in a zero within its memory.
  const std::size_t most = ::GlobalSize(data) / sizeof(wchar_t);
  std::size_t length = 0;
  while (length < most && text[length] != L'\0') ++length;
  std::string utf8 = Utf8(std::wstring_view(text, length));
  ::GlobalUnlock(data);
  return utf8;
}

}  // namespace san8::win
