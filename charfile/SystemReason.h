#pragma once

#include <string>

namespace san8 {

// The system's reason for a failed file operation, as the player reads it inside our messages:
// the common cases in Chinese, any other in the system's own words. Every message that carries
// a reason gets it from here.
std::string SystemReason(int errnoValue);

}  // namespace san8
