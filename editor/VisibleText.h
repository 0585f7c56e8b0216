#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace san8 {

// A text as an error message quotes it: what the player cannot see is shown by its code, and a
// long text is cut, so the message shows what is wrong and stays readable.
class VisibleText {
 public:
  // How many characters of a quoted text are shown before it is cut.
  static constexpr std::size_t kShownCharacters = 24;

  // `text` (UTF-8) with control characters, characters that are invisible or turn the text
  // around (U+200D, U+202E, a byte-order mark ...) and private-use characters written as
  // "<U+200D>", and a byte that starts
  // no UTF-8 character as "<0x80>"; past kShownCharacters it is cut and ends in
  // "…（共 N 个字符）".
  static std::string Of(std::string_view text);

  // Whether a character (its code point) is one that Of writes by its code.
  static bool IsHidden(char32_t code);
};

}  // namespace san8
