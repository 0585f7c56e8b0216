#pragma once

#include <stdexcept>
#include <string>

namespace san8 {

// A file operation that failed; the message is meant for the player (simplified Chinese, UTF-8).
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace san8
