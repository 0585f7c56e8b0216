#include "GbkText.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace san8 {

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

#ifdef _WIN32

// Code page 936 is the system's GBK.
constexpr UINT kGbkCodePage = 936;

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
  BOOL* check = codePage == CP_UTF8 ? nullptr : &usedDefault;
  const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int n = ::WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, check);
  if (n <= 0 || usedDefault) {
    ok = false;
    return {};
  }
  std::string bytes(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), n, nullptr, nullptr);
  return bytes;
}

// How many bytes the GBK character at `at` takes, or 0 when none starts there.
std::size_t GbkCharacterWidth(std::string_view gbk, std::size_t at) {
  const auto lead = static_cast<unsigned char>(gbk[at]);
  // 0x80 alone is "€" in code page 936, as in the C library's GBK.
  if (lead <= 0x80) return 1;
  if (lead == 0xFF || at + 1 >= gbk.size()) return 0;
  const auto trail = static_cast<unsigned char>(gbk[at + 1]);
  return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 0;
}

#else

// One conversion descriptor, closed on every path out.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

#endif

}  // namespace

#ifdef _WIN32

std::string GbkText::ToUtf8(std::string_view gbk) {
  std::string text;
  for (std::size_t i = 0; i < gbk.size();) {
    const std::size_t width = GbkCharacterWidth(gbk, i);
    bool ok = width > 0;
    std::wstring wide;
    if (ok) wide = Wide(kGbkCodePage, MB_ERR_INVALID_CHARS, gbk.substr(i, width), ok);
    std::string utf8;
    if (ok) utf8 = Narrow(CP_UTF8, wide, ok);
    if (ok) {
      text += utf8;
      i += width;
    } else {
      // One mark, then go on after the byte.
      text += kReplacementUtf8;
      i += 1;
    }
  }
  return text;
}

std::size_t GbkText::ValidPrefix(std::string_view gbk) {
  for (std::size_t i = 0; i < gbk.size();) {
    const std::size_t width = GbkCharacterWidth(gbk, i);
    bool ok = width > 0;
    if (ok) Wide(kGbkCodePage, MB_ERR_INVALID_CHARS, gbk.substr(i, width), ok);
    if (!ok) return i;
    i += width;
  }
  return gbk.size();
}

std::optional<std::string> GbkText::FromUtf8(std::string_view utf8) {
  bool ok = false;
  const std::wstring wide = Wide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, ok);
  if (!ok) return std::nullopt;
  std::string gbk = Narrow(kGbkCodePage, wide, ok);
  if (!ok) return std::nullopt;
  return gbk;
}

#else

std::string GbkText::ToUtf8(std::string_view gbk) {
  Iconv cd("UTF-8", "GBK");
  if (!cd.ok()) return std::string(gbk);

  std::string text;
  std::string in(gbk);
  char* inPtr = in.data();
  size_t inLeft = in.size();
  // A GBK character never takes more than three bytes of UTF-8.
  std::string out(in.size() * 3 + 4, '\0');
  while (inLeft > 0) {
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
    text.append(out.data(), out.size() - outLeft);
    if (done != static_cast<size_t>(-1)) break;
    // EILSEQ, or EINVAL for a lead byte that stands last: show one mark, go on after it.
    text += kReplacementUtf8;
    ++inPtr;
    --inLeft;
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  }
  return text;
}

std::size_t GbkText::ValidPrefix(std::string_view gbk) {
  Iconv cd("UTF-8", "GBK");
  if (!cd.ok()) return 0;
  std::string in(gbk);
  char* inPtr = in.data();
  size_t inLeft = in.size();
  std::string out(in.size() * 3 + 4, '\0');
  char* outPtr = out.data();
  size_t outLeft = out.size();
  // On a byte that starts no character, iconv stops there.
  if (iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
    return static_cast<std::size_t>(inPtr - in.data());
  }
  return in.size();
}

std::optional<std::string> GbkText::FromUtf8(std::string_view utf8) {
  Iconv cd("GBK", "UTF-8");
  if (!cd.ok()) return std::nullopt;

  std::string in(utf8);
  char* inPtr = in.data();
  size_t inLeft = in.size();
  std::string out(in.size() * 2 + 4, '\0');
  char* outPtr = out.data();
  size_t outLeft = out.size();
  if (iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
    return std::nullopt;
  }
  out.resize(out.size() - outLeft);
  return out;
}

#endif

}  // namespace san8
