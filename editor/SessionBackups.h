#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "Clock.h"

namespace san8 {

// A copy of the data file from before each editing session, in the folder "<file>.backups"
// beside it, so a player who made a mistake can go back to a recent state and not only to the
// oldest one. Copies are named "<file name>.<YYYY-MM-DD_HHMMSS>.<NNNNNN>.bak": the local time,
// for the player, and a number counting up, for the order they were made in, which a clock set
// back (a time zone change, a PC that also starts another system) cannot disturb. Copies named
// "<file name>.<YYYY-MM-DD_HHMMSS>[_NN].bak" by older versions still count, as older than every
// numbered one.
class SessionBackups {
 public:
  // How many of its own copies the folder keeps.
  static constexpr std::size_t kKept = 20;

  static std::filesystem::path Folder(const std::filesystem::path& file);

  // The plain files in the folder with the names this program gives its copies, in the order
  // they were made, oldest first. Anything else there is not ours.
  static std::vector<std::filesystem::path> Copies(const std::filesystem::path& file);

  // The local date and time in the name of `copy`, one of Copies(file); nothing for another name.
  static std::optional<std::tm> MadeAt(const std::filesystem::path& file,
                                       const std::filesystem::path& copy);

  // Copies `file` as it is now into the folder, unless the copy made last holds the very same
  // bytes; then removes the oldest of our copies beyond kKept (our names and the size of the
  // new copy; never the new copy). Returns the new copy, or nothing when none was needed.
  // Throws FileError naming the copy and the reason when it cannot be made; nothing is removed
  // then.
  static std::optional<std::filesystem::path> Make(const std::filesystem::path& file,
                                                   const Clock& clock);
};

}  // namespace san8
