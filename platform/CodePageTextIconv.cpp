// Reading the code pages through the C library's iconv (GBK, CP950); writing them is a file
// of each system's (CodePageFromUtf8*.cpp).
#include "CodePageText.h"

#include "Iconv.h"

namespace san8 {

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

}  // namespace

std::string CodePageText::ToUtf8(std::string_view bytes) const {
  Iconv cd("UTF-8", IconvName(kind_));
  if (!cd.ok()) return std::string(bytes);

  std::string text;
  std::string in(bytes);
  char* inPtr = in.data();
  size_t inLeft = in.size();
  // A GBK or Big5 character never takes more than three bytes of UTF-8.
  std::string out(in.size() * 3 + 4, '\0');
  while (inLeft > 0) {
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
    text.append(out.data(), out.size() - outLeft);
    if (done != static_cast<size_t>(-1)) break;
    // EILSEQ, or EINVAL for a lead byte that stands last: show one mark, go on after what it
    // stands for.
    text += kReplacementUtf8;
    const std::size_t marked = MarkedWidth(in, static_cast<std::size_t>(inPtr - in.data()));
    inPtr += marked;
    inLeft -= marked;
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  }
  return text;
}

std::size_t CodePageText::ValidPrefix(std::string_view bytes) const {
  Iconv cd("UTF-8", IconvName(kind_));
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

}  // namespace san8
