#pragma once

#include <filesystem>

#include "Clock.h"

namespace san8 {

// Puts a backup's bytes back into the data file, as every front-end must.
class BackupRestore {
 public:
  // Restores `copy` into `file`. Refuses, writing nothing, a copy that cannot be read or whose
  // size differs from the file's, and a copy that is the file itself. Otherwise first backs the
  // file up as it is now (a session copy, and the .bak if there is none), so that the restore can
  // be undone, then writes the copy's bytes over the file's and hands them to the disk. Returns
  // the session copy that holds the file as it was (made now, or the newest one when that already
  // held the same bytes); empty when the file already held the copy's bytes and nothing was
  // written. Throws FileError with a message for the player.
  static std::filesystem::path Restore(const std::filesystem::path& file,
                                       const std::filesystem::path& copy, const Clock& clock);
};

}  // namespace san8
