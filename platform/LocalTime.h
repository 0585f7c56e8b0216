#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace san8 {

// Times as the player reads them: local, to the second.
class LocalTime {
 public:
  // A moment in local time (all zeros when the system cannot say).
  static std::tm Of(std::time_t time);
  // When a file was last written; nothing when that cannot be read.
  static std::optional<std::tm> WrittenAt(const std::filesystem::path& path);
  // "2026-12-17 23:45:07".
  static std::string Text(const std::tm& time);
};

}  // namespace san8
