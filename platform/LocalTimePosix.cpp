#include "LocalTime.h"

namespace san8 {

std::tm LocalTime::Of(std::time_t time) {
  std::tm local{};
  ::localtime_r(&time, &local);
  return local;
}

}  // namespace san8
