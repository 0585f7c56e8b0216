/*
 * Gives the current time as local time, through one shared instance built on first use.
 */
#include "SystemClock.h"

#include "LocalTime.h"

namespace san8 {

std::tm SystemClock::LocalNow() const { return LocalTime::Of(std::time(nullptr)); }

const SystemClock& SystemClock::Instance() {
  static const SystemClock clock;
  return clock;
}

}  // namespace san8
