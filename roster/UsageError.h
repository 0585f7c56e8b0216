#pragma once

#include <stdexcept>

namespace san8 {

// A command line san8roster cannot run; the message says why (for the player).
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace san8
