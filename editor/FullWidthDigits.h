#pragma once

#include <string>
#include <string_view>

namespace san8 {

// An input method left in full-width mode types ０–９, ＋, －, ＄ where the player means 0–9,
// +, -, $. In a number they are read as those, so "９９" is 99 and fits a box of three
// characters.
class FullWidthDigits {
 public:
  // The ASCII form of a full-width digit or sign; any other code point as it is.
  static char32_t ToAscii(char32_t codePoint);
  // `utf8` with every full-width digit and sign in its ASCII form, the rest byte for byte.
  static std::string ToAscii(std::string_view utf8);
};

}  // namespace san8
