#include "Big5Text.h"

#include <utility>

#include "CodePageText.h"

namespace san8 {

namespace {

const CodePageText& Big5() {
  static const CodePageText codec(CodePageText::Kind::Big5);
  return codec;
}

// Four box-drawing characters have two codes each. Windows encodes them by their codes in the
// ETEN extension (F9 xx), the C library by the standard ones (A2 A4 ..), which every Big5 font
// has; both systems store the standard ones, so the same name saves the same bytes everywhere.
constexpr std::pair<std::string_view, std::string_view> kStandardCodes[] = {
    {"\xF9\xF9", "\xA2\xA4"},  // ═
    {"\xF9\xE9", "\xA2\xA5"},  // ╞
    {"\xF9\xEA", "\xA2\xA6"},  // ╪
    {"\xF9\xEB", "\xA2\xA7"},  // ╡
};

void UseStandardCodes(std::string& big5) {
  for (std::size_t i = 0; i < big5.size();) {
    if (static_cast<unsigned char>(big5[i]) < 0x80 || i + 1 == big5.size()) {
      ++i;
      continue;
    }
    for (const auto& [other, standard] : kStandardCodes) {
      if (big5.compare(i, 2, other) == 0) big5.replace(i, 2, standard);
    }
    i += 2;
  }
}

}  // namespace

std::string Big5Text::ToUtf8(std::string_view big5) { return Big5().ToUtf8(big5); }

std::optional<std::string> Big5Text::FromUtf8(std::string_view utf8) {
  std::optional<std::string> big5 = Big5().FromUtf8(utf8);
  if (big5) UseStandardCodes(*big5);
  return big5;
}

std::size_t Big5Text::ValidPrefix(std::string_view big5) { return Big5().ValidPrefix(big5); }

}  // namespace san8
