/*
 * Formats a broken-down time as text, undoing tm's offsets: years count from 1900, months from 0.
 */
#include "LocalTime.h"

#include <cstdio>

namespace san8 {

std::string LocalTime::Text(const std::tm& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.tm_year + 1900,
                time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
  return text;
}

}  // namespace san8
