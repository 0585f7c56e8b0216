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
// back (a time zone change, a PC that also starts another system) cannot disturb. The number has
// six digits or more, the year four or more, so that every copy made can be listed again.
// Copies named "<file name>.<YYYY-MM-DD_HHMMSS>[_NN].bak" by older versions still count, as
// older than every numbered one.
//
// The folder and the copies' names follow the real file (FileBackup::RealFile), whatever link
// the file was reached through. A folder that is itself a link is not used: two files sharing
// it would list, prune and restore each other's copies.
class SessionBackups {
 public:
  // How many of its own copies the folder keeps.
  static constexpr std::size_t kKept = 20;

  static std::filesystem::path Folder(const std::filesystem::path& file);

  // The plain files in the folder with the names this program gives its copies, in the order
  // they were made, oldest first. Anything else there is not ours, and a second name of the
  // file itself (a hard link) is no copy of it. None when there is no folder; throws FileError
  // saying why when its name holds a link or anything but a folder, or it cannot be read.
  static std::vector<std::filesystem::path> Copies(const std::filesystem::path& file);

  // The local date and time in the name of `copy`, one of Copies(file); nothing for another name.
  static std::optional<std::tm> MadeAt(const std::filesystem::path& file,
                                       const std::filesystem::path& copy);

  // Copies `file` as it is now into the folder, unless the copy made last holds the very same
  // bytes; then removes the oldest of our copies beyond kKept (our names and the size of the
  // new copy; never the new copy, nor `keep`, the copy a restore is reading). Returns the new
  // copy, or nothing when none was needed. Throws FileError naming the copy and the reason when
  // it cannot be made, and also when the folder cannot be used (see Copies); nothing is removed
  // then.
  static std::optional<std::filesystem::path> Make(const std::filesystem::path& file,
                                                   const Clock& clock,
                                                   const std::filesystem::path& keep = {});
};

}  // namespace san8
