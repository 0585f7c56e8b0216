// Writing the code pages through the C library's iconv, where it writes them (glibc).
#include "CodePageText.h"
#include "Iconv.h"

namespace san8 {

std::optional<std::string> CodePageText::FromUtf8(std::string_view utf8) const {
  Iconv cd(IconvName(kind_), "UTF-8");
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

}  // namespace san8
