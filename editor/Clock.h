#pragma once

#include <ctime>

namespace san8 {

// Where the time that names a backup copy comes from; tests set it.
class Clock {
 public:
  virtual ~Clock() = default;
  // The local date and time now.
  virtual std::tm LocalNow() const = 0;
};

}  // namespace san8
