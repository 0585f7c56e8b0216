/*
 * Converts text between UTF-8 and the GBK or Big5 code page, with the Windows functions on Windows
 * and iconv elsewhere. Reading is forgiving: ToUtf8 puts a replacement mark where bytes form no
 * character and goes on, with MarkedWidth saying how far to step. Writing is strict: FromUtf8
 * gives either the whole text or nothing. ValidPrefix tells how many bytes from the start convert
 * without a mark. The two halves must agree, so a change to one usually needs its counterpart in
 * the other.
 */
#include "CodePageText.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace san8 {

namespace {

// U+FFFD, the Unicode replacement character.
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// Big5 second bytes lie in two ranges; 0x7F to 0xA0 between them belongs to neither.
bool IsBig5Trail(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE);
}

#ifdef _WIN32

UINT CodePage(CodePageText::Kind kind) { return kind == CodePageText::Kind::Gbk ? 936 : 950; }

std::wstring Wide(UINT codePage, DWORD flags, std::string_view bytes, bool& ok) {
  ok = true;
  // The Windows call reports a length of zero as an error, but empty text is valid here.
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  // The first call only measures; the second, below, fills a buffer of that size.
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
  // For UTF-8, Windows demands a null pointer here and fails the call otherwise; it does not take
  // the best-fit flag either.
  BOOL* check = codePage == CP_UTF8 ? nullptr : &usedDefault;
  // Without this flag Windows would put a similar-looking character in place of one the code page
  // lacks, and the caller would not learn of it.
  const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int n =
      ::WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, check);
  // One character without a place in the code page fails the whole text.
  if (n <= 0 || usedDefault) {
    ok = false;
    return {};
  }
  std::string bytes(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), n, nullptr, nullptr);
  return bytes;
}

#else

const char* IconvName(CodePageText::Kind kind) {
  // CP950 is Big5 as Windows has it, which is what the game's players type and read.
  return kind == CodePageText::Kind::Gbk ? "GBK" : "CP950";
}

// One conversion descriptor, closed on every path out.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  // A copy would close the same descriptor twice.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // iconv_open reports failure as -1, not as a null pointer.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

#endif

}  // namespace

CodePageText::CodePageText(Kind kind) : kind_(kind) {}

// The bytes the character at `at` takes, judged by their ranges alone; 0 when none can start there
// or its second byte is cut off. `at` must lie inside `bytes`. The pair 0x81 0x80 gives 2 in GBK
// but 0 in Big5. A width of 2 does not yet mean the pair has a character: the conversion decides
// that.
std::size_t CodePageText::CharacterWidth(std::string_view bytes, std::size_t at) const {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  // 0x80 alone is "€" in code page 936, as in the C library's GBK.
  if (lead <= 0x80) return 1;
  if (lead == 0xFF || at + 1 >= bytes.size()) return 0;
  const auto trail = static_cast<unsigned char>(bytes[at + 1]);
  if (kind_ == Kind::Big5) return IsBig5Trail(trail) ? 2 : 0;
  return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 0;
}

// How many bytes one replacement mark stands for. In Big5 a well-formed pair without a character
// is passed over whole, while 0x81 followed by a space counts as 1, so the space is still read.
// The result is at least 1, which keeps the loops in ToUtf8 moving.
std::size_t CodePageText::MarkedWidth(std::string_view bytes, std::size_t at) const {
  if (kind_ != Kind::Big5) return 1;
  const auto lead = static_cast<unsigned char>(bytes[at]);
  const bool pair = lead >= 0x81 && lead <= 0xFE && at + 1 < bytes.size() &&
                    IsBig5Trail(static_cast<unsigned char>(bytes[at + 1]));
  return pair ? 2 : 1;
}

#ifdef _WIN32

std::string CodePageText::ToUtf8(std::string_view bytes) const {
  std::string text;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t width = CharacterWidth(bytes, i);
    bool ok = width > 0;
    std::wstring wide;
    // The flag makes the call fail on a pair without a character, so that the mark is set below.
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

// The offset of the first byte that cannot be read, or the full size when all can: "A", 0xFF, "B"
// gives 1.
std::size_t CodePageText::ValidPrefix(std::string_view bytes) const {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t width = CharacterWidth(bytes, i);
    bool ok = width > 0;
    if (ok) Wide(CodePage(kind_), MB_ERR_INVALID_CHARS, bytes.substr(i, width), ok);
    if (!ok) return i;
    i += width;
  }
  return bytes.size();
}

std::optional<std::string> CodePageText::FromUtf8(std::string_view utf8) const {
  bool ok = false;
  const std::wstring wide = Wide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, ok);
  if (!ok) return std::nullopt;
  // Narrow sets `ok` afresh, so each conversion is checked on its own.
  std::string encoded = Narrow(CodePage(kind_), wide, ok);
  if (!ok) return std::nullopt;
  return encoded;
}

#else

std::string CodePageText::ToUtf8(std::string_view bytes) const {
  Iconv cd("UTF-8", IconvName(kind_));
  if (!cd.ok()) return std::string(bytes);

  std::string text;
  std::string in(bytes);
  // iconv moves inPtr and lowers inLeft as it reads, so after an error they stand at the bytes it
  // refused and the next round goes on from there.
  char* inPtr = in.data();
  size_t inLeft = in.size();
  // A GBK or Big5 character never takes more than three bytes of UTF-8.
  std::string out(in.size() * 3 + 4, '\0');
  while (inLeft > 0) {
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
    text.append(out.data(), out.size() - outLeft);
    // Any other result means the input was read to its end.
    if (done != static_cast<size_t>(-1)) break;
    // EILSEQ, or EINVAL for a lead byte that stands last: show one mark, go on after what it
    // stands for.
    text += kReplacementUtf8;
    const std::size_t marked = MarkedWidth(in, static_cast<std::size_t>(inPtr - in.data()));
    inPtr += marked;
    inLeft -= marked;
    // Puts the descriptor back in its starting state after the error, before the next piece.
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  }
  return text;
}

std::size_t CodePageText::ValidPrefix(std::string_view bytes) const {
  Iconv cd("UTF-8", IconvName(kind_));
  // With no converter, no byte can be vouched for.
  if (!cd.ok()) return 0;
  std::string in(bytes);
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

std::optional<std::string> CodePageText::FromUtf8(std::string_view utf8) const {
  Iconv cd(IconvName(kind_), "UTF-8");
  if (!cd.ok()) return std::nullopt;

  std::string in(utf8);
  char* inPtr = in.data();
  size_t inLeft = in.size();
  // Two bytes for each byte of UTF-8 are ample: ASCII takes one in both, and any other character
  // takes at least two in UTF-8 and at most two here.
  std::string out(in.size() * 2 + 4, '\0');
  char* outPtr = out.data();
  size_t outLeft = out.size();
  if (iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
    return std::nullopt;
  }
  // Cuts the buffer to what was written: a character of three UTF-8 bytes gets room for 10, leaves
  // 8 and keeps 2.
  out.resize(out.size() - outLeft);
  return out;
}

#endif

}  // namespace san8
