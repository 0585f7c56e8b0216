/*
 * Finds the running executable through Linux's /proc/self/exe link, with no answer on other
 * systems, and opens files for binary reading.
 */
#include "ProgramFile.h"

#include <system_error>

namespace san8 {

std::optional<std::filesystem::path> RunningProgramFile() {
#ifdef __linux__
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return program;
#endif
  return std::nullopt;
}

std::FILE* OpenForReading(const std::filesystem::path& path) {
  return std::fopen(path.c_str(), "rb");
}

}  // namespace san8
