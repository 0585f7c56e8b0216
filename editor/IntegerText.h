#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace san8 {

// An ability box that holds no whole number. The message is "'<text>' is not a valid integer value".
class IntegerTextError : public std::runtime_error {
 public:
  explicit IntegerTextError(const std::string& text);
};

// The text of an ability box as a whole number: leading spaces, then an optional sign and
// decimal digits, or "$", "x", "X", "0x", "0X" and hex digits; nothing may follow the digits.
// Throws IntegerTextError otherwise (also on overflow of 32 bits). `text` is UTF-8.
std::int32_t ParseInteger(const std::string& text);

}  // namespace san8
