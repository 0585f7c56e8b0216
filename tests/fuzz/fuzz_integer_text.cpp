// ParseInteger against a second, independent reading of the same grammar.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "IntegerText.h"

namespace {

std::optional<std::int64_t> Reference(const std::string& text) {
  static const std::regex kDecimal("^ *([+-]?)([0-9]+)$");
  static const std::regex kHex("^ *(\\$|x|X|0x|0X)([0-9a-fA-F]+)$");
  std::smatch m;
  int base = 0;
  bool negative = false;
  std::string digits;
  if (std::regex_match(text, m, kDecimal)) {
    base = 10;
    negative = m[1] == "-";
    digits = m[2];
  } else if (std::regex_match(text, m, kHex)) {
    base = 16;
    digits = m[2];
  } else {
    return std::nullopt;
  }
  // Leading zeros do not count towards the size of the number.
  std::size_t first = digits.find_first_not_of('0');
  digits = first == std::string::npos ? "0" : digits.substr(first);
  if (digits.size() > 12) return std::nullopt;
  std::int64_t value = std::strtoll(digits.c_str(), nullptr, base);
  return negative ? -value : value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') != std::string::npos) return 0;  // a text box never holds one
  std::optional<std::int64_t> expected = Reference(text);
  std::optional<std::int32_t> got;
  try {
    got = san8::ParseInteger(text);
  } catch (const san8::IntegerTextError& e) {
    std::string want = "'" + text + "' is not a valid integer value";
    if (want != e.what()) __builtin_trap();
  }
  // Numbers outside 32 bits are not compared: a box holds at most four characters.
  if (expected && *expected >= INT32_MIN && *expected <= INT32_MAX) {
    if (!got || *got != *expected) __builtin_trap();
  } else if (!expected && got) {
    __builtin_trap();
  }
  return 0;
}
