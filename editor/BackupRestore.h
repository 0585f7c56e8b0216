#pragma once

#include <filesystem>

#include "Clock.h"

namespace san8 {

// What a restore did.
struct RestoreResult {
  enum class Kind {
    // The file held the copy's bytes already: nothing was written.
    AlreadySame,
    // The copy's bytes were written into the file, over what it held.
    Written,
    // The file was gone: it was made again at its path with the copy's bytes.
    Made,
  };
  Kind kind = Kind::AlreadySame;
  // The session copy that holds the file as it was before: made now, or the newest one when
  // that already held the same bytes. Empty when there was nothing to keep (the file was gone
  // or empty) or nothing was written.
  std::filesystem::path before;
};

// Puts a backup's bytes back into the data file, as every front-end must, also when the file is
// damaged (shorter or longer than a copy, empty) or gone.
class BackupRestore {
 public:
  // Restores `copy` into `file`. Refuses, writing nothing, a copy that cannot be read or is too
  // short to be a data file, a copy that is the file itself, a file that is no regular file, and
  // any restore while the file's copies' folder cannot be used. Otherwise first backs the file
  // up as it is now (a session copy, and the .bak if there is none), so that the restore can be
  // undone, then writes the copy's bytes over the file's, cuts or lengthens it to the copy's
  // length, and hands it to the disk; a file that is gone is made new at its path. When the file
  // changed meanwhile (the game writing), it is left as it is and the restore refused. The copy
  // being read is kept while old copies are pruned. Throws FileError with a message for the
  // player.
  static RestoreResult Restore(const std::filesystem::path& file, const std::filesystem::path& copy,
                               const Clock& clock);
};

}  // namespace san8
