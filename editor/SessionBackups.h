#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "Clock.h"

namespace san8 {

// A copy of the data file from before each editing session, in the folder "<file>.backups"
// beside it, so a player who made a mistake can go back to a recent state and not only to the
// oldest one. Copies are named "<file name>.<YYYY-MM-DD_HHMMSS>.bak" in local time, so they sort
// by age; a second copy in the same second gets "_02", "_03", ... before ".bak".
class SessionBackups {
 public:
  // How many of its own copies the folder keeps.
  static constexpr std::size_t kKept = 20;

  static std::filesystem::path Folder(const std::filesystem::path& file);

  // The copies this program named in the folder, oldest first. Anything else there is not ours.
  static std::vector<std::filesystem::path> Copies(const std::filesystem::path& file);

  // Copies `file` as it is now into the folder, unless the newest copy there holds the very same
  // bytes; then removes the oldest of our copies beyond kKept. Returns the new copy, or nothing
  // when none was needed. Throws FileError naming the copy and the reason when it cannot be
  // made; nothing is removed then.
  static std::optional<std::filesystem::path> Make(const std::filesystem::path& file,
                                                   const Clock& clock);
};

}  // namespace san8
