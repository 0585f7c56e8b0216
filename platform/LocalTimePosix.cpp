#include "LocalTime.h"

#include <sys/stat.h>

namespace san8 {

std::tm LocalTime::Of(std::time_t time) {
  std::tm local{};
  ::localtime_r(&time, &local);
  return local;
}

// The file's own seconds: the browser's C++ library has no file_clock::to_sys.
std::optional<std::tm> LocalTime::WrittenAt(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return Of(info.st_mtime);
}

}  // namespace san8
