/*
 * Reads a number in one pass: spaces, then a prefix or a sign, which sets the base and the limit,
 * then digits up to the end of the text. Whatever breaks that form ends in IntegerTextError with
 * the whole text as typed.
 */
#include "IntegerText.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace san8 {

IntegerTextError::IntegerTextError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value") {}

namespace {

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  // A letter in a decimal number is refused here: "a" is 10, which is not below base 10.
  return value < base ? value : -1;
}

}  // namespace

std::int32_t ParseInteger(const std::string& text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;

  int base = 10;
  bool negative = false;
  // A hex prefix and a sign exclude each other: after the "-" of "-$10" the "$" is read as a digit
  // and refused.
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    i += 1;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  } else if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    i += 1;
  }

  // The magnitude may reach 2^31 only for a negative decimal; anything larger is refused
  // rather than wrapped, so a long run of digits can never turn into a small stored value.
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
  std::uint64_t magnitude = 0;
  const std::size_t firstDigit = i;
  for (; i < n; ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) throw IntegerTextError(text);
    // This cannot overflow 64 bits: the magnitude was at most 2^31 after the previous digit, and
    // the base is at most 16.
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (magnitude > limit) throw IntegerTextError(text);
  }
  // Refuses text without digits, such as "", "-" or "0x".
  if (i == firstDigit) throw IntegerTextError(text);

  // Negated in 64 bits, because 2147483648, the magnitude of the lowest value, does not fit in 32.
  if (negative) return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
  return static_cast<std::int32_t>(magnitude);
}

}  // namespace san8
