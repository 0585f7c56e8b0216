/*
 * Replaces full-width digits and signs in UTF-8 text by looking for their three-byte form and
 * passing the decoded code point through the single-character ToAscii. Bytes that match nothing
 * are copied one at a time, so damaged UTF-8 comes through unchanged.
 */
#include "FullWidthDigits.h"

namespace san8 {

namespace {

constexpr char32_t kFullWidthZero = U'\uFF10';
constexpr char32_t kFullWidthNine = U'\uFF19';
constexpr char32_t kFullWidthPlus = U'\uFF0B';
constexpr char32_t kFullWidthMinus = U'\uFF0D';
constexpr char32_t kFullWidthDollar = U'\uFF04';

// Every one of them is EF BC xx in UTF-8.
constexpr unsigned char kLead = 0xEF;
constexpr unsigned char kSecond = 0xBC;

}  // namespace

char32_t FullWidthDigits::ToAscii(char32_t codePoint) {
  if (codePoint >= kFullWidthZero && codePoint <= kFullWidthNine) {
    return U'0' + (codePoint - kFullWidthZero);
  }
  switch (codePoint) {
    case kFullWidthPlus:
      return U'+';
    case kFullWidthMinus:
      return U'-';
    case kFullWidthDollar:
      return U'$';
    default:
      return codePoint;
  }
}

std::string FullWidthDigits::ToAscii(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // EF never continues a sequence, so EF BC xx is always one whole character.
    if (i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i]) == kLead &&
        static_cast<unsigned char>(utf8[i + 1]) == kSecond) {
      const auto third = static_cast<unsigned char>(utf8[i + 2]);
      // The low six bits of the third byte complete the code point: EF BC 99 gives 0xFF00 | 0x19,
      // which is U+FF19 and becomes "9".
      const char32_t codePoint = 0xFF00 | (third & 0x3F);
      // A third byte that is no continuation byte stays above 0xFF00 here, and so fails the test
      // below.
      const char32_t ascii = (third & 0xC0) == 0x80 ? ToAscii(codePoint) : codePoint;
      if (ascii < 0x80) {
        out += static_cast<char>(ascii);
        // The loop's own ++i takes the third byte.
        i += 2;
        continue;
      }
    }
    out += utf8[i];
  }
  return out;
}

}  // namespace san8
