#pragma once

#include "Clock.h"

namespace san8 {

// The computer's own clock, in its local time zone.
class SystemClock : public Clock {
 public:
  std::tm LocalNow() const override;
  static const SystemClock& Instance();
};

}  // namespace san8
