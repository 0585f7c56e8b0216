#include "ErrorText.h"

#include <cstdint>

namespace san8 {

std::string ErrorDisplayText(const std::string& message) {
  if (message.empty()) return message;
  // In UTF-8 every character beyond ASCII ends in a byte from 0x80 up and has a code above
  // that of '.', so the last byte alone decides.
  const auto last = static_cast<std::uint8_t>(message.back());
  if (last <= static_cast<std::uint8_t>('.')) return message;
  return message + ".";
}

}  // namespace san8
