// The conversions through Windows' own code pages 936 and 950.
#include "CodePageText.h"

#include <windows.h>

namespace san8 {

namespace {

// U+FFFD, the replacement character, as its three UTF-8 bytes.
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

UINT CodePage(CodePageText::Kind kind) { return kind == CodePageText::Kind::Gbk ? 936 : 950; }

// Converts in two calls, the first only to learn the length. Empty input returns early as a
// success, because MultiByteToWideChar gives 0 for a zero length and that would read as a failure.
std::wstring Wide(UINT codePage, DWORD flags, std::string_view bytes, bool& ok) {
  ok = true;
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int n = ::MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  if (n <= 0) {
    ok = false;
    return {};
  }
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), n);
  return wide;
}

std::string Narrow(UINT codePage, std::wstring_view wide, bool& ok) {
  ok = true;
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  BOOL usedDefault = FALSE;
  // For CP_UTF8 Windows demands a null pointer here and fails the call otherwise, so usedDefault
  // then stays FALSE.
  BOOL* check = codePage == CP_UTF8 ? nullptr : &usedDefault;
  // Without this flag Windows would put a lookalike in place of a character the code page lacks
  // and not report it as a default, so the loss would pass unnoticed.
  const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int n =
      ::WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, check);
  if (n <= 0 || usedDefault) {
    ok = false;
    return {};
  }
  std::string bytes(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), n, nullptr, nullptr);
  return bytes;
}

}  // namespace

std::string CodePageText::ToUtf8(std::string_view bytes) const {
  std::string text;
  for (std::size_t i = 0; i < bytes.size();) {
    // Converting one character at a time confines a bad one to its own mark; a width of 0 goes
    // straight to the failure branch.
    const std::size_t width = CharacterWidth(bytes, i);
    bool ok = width > 0;
    std::wstring wide;
    if (ok) wide = Wide(CodePage(kind_), MB_ERR_INVALID_CHARS, bytes.substr(i, width), ok);
    std::string utf8;
    if (ok) utf8 = Narrow(CP_UTF8, wide, ok);
    if (ok) {
      text += utf8;
      i += width;
    } else {
      // One mark, then go on after what it stands for.
      text += kReplacementUtf8;
      i += MarkedWidth(bytes, i);
    }
  }
  return text;
}

std::size_t CodePageText::ValidPrefix(std::string_view bytes) const {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t width = CharacterWidth(bytes, i);
    bool ok = width > 0;
    if (ok) Wide(CodePage(kind_), MB_ERR_INVALID_CHARS, bytes.substr(i, width), ok);
    // Everything before i has converted, so i is the length of the good prefix.
    if (!ok) return i;
    i += width;
  }
  return bytes.size();
}

// All or nothing: one malformed sequence or one character outside the code page gives nullopt.
std::optional<std::string> CodePageText::FromUtf8(std::string_view utf8) const {
  bool ok = false;
  const std::wstring wide = Wide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, ok);
  if (!ok) return std::nullopt;
  std::string encoded = Narrow(CodePage(kind_), wide, ok);
  if (!ok) return std::nullopt;
  return encoded;
}

}  // namespace san8
