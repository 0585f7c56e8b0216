#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace san8 {

// One of the system's double-byte Chinese code pages to and from UTF-8: the C library's iconv
// on Linux, the code page's own table on Windows, without best fit either way. GbkText and
// Big5Text are the two the editor uses.
class CodePageText {
 public:
  enum class Kind { Gbk, Big5 };

  explicit CodePageText(Kind kind);

  // Bytes that are no character show as U+FFFD. For Big5, a lead byte and a trail byte that
  // together name no character are one mark, as the game reads a name in pairs: skipping only
  // the lead byte would show its trail byte as the lead of another character. For GBK, one mark
  // for each byte.
  std::string ToUtf8(std::string_view bytes) const;
  // Nothing when the text holds a character the code page cannot encode, or is no valid UTF-8.
  std::optional<std::string> FromUtf8(std::string_view utf8) const;
  // How many bytes from the start form whole characters: all of them when the bytes are text
  // of this code page, else the place of the first byte that is none.
  std::size_t ValidPrefix(std::string_view bytes) const;

 private:
  // How many bytes the character at `at` takes, or 0 when none can start there.
  std::size_t CharacterWidth(std::string_view bytes, std::size_t at) const;
  // How many bytes a mark stands for when the bytes at `at` name no character.
  std::size_t MarkedWidth(std::string_view bytes, std::size_t at) const;

  Kind kind_;
};

}  // namespace san8
