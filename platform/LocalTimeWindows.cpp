/*
 * Turns a file's last write time into local calendar time by carrying it from the file clock to
 * the system clock, then to a time_t that Of breaks down.
 */
#include "LocalTime.h"

#include <chrono>
#include <system_error>

namespace san8 {

std::tm LocalTime::Of(std::time_t time) {
  std::tm local{};
  ::localtime_s(&local, &time);
  return local;
}

std::optional<std::tm> LocalTime::WrittenAt(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return Of(std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(
          std::chrono::file_clock::to_sys(written))));
}

}  // namespace san8
