#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace san8 {

// The game's own Big5 bytes to and from UTF-8, with no code table between: what traditional
// mode shows and stores. Big5 as the systems have it: the C library's CP950 on Linux, code page
// 950 on Windows, which read every code alike (C9 4A is U+FA0C on both); of two codes for one
// character, both store the same one.
class Big5Text {
 public:
  // A pair that is no character (A3 C0, say) becomes one U+FFFD, a lone byte that starts none
  // one U+FFFD too, so a damaged name still shows and the rest of it reads as the game reads it.
  static std::string ToUtf8(std::string_view big5);
  // Nothing when the text holds a character Big5 cannot encode, or is no valid UTF-8.
  static std::optional<std::string> FromUtf8(std::string_view utf8);
  // How many bytes from the start form whole Big5 characters.
  static std::size_t ValidPrefix(std::string_view big5);
};

}  // namespace san8
