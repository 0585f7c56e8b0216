#include "Big5Text.h"

#include "CodePageText.h"

namespace san8 {

namespace {

const CodePageText& Big5() {
  static const CodePageText codec(CodePageText::Kind::Big5);
  return codec;
}

}  // namespace

std::string Big5Text::ToUtf8(std::string_view big5) { return Big5().ToUtf8(big5); }

std::optional<std::string> Big5Text::FromUtf8(std::string_view utf8) {
  return Big5().FromUtf8(utf8);
}

std::size_t Big5Text::ValidPrefix(std::string_view big5) { return Big5().ValidPrefix(big5); }

}  // namespace san8
