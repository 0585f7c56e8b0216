#pragma once

#include <stdexcept>

namespace san8 {

// A name that cannot be stored as typed; the message names the character and the box, and is
// meant for the player.
class NameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace san8
