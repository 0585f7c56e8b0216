#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "CharacterFile.h"
#include "OpenAttempt.h"

namespace san8 {

// Opens the game's data file for the roster, or says plainly why not, with the windows' words.
class GameFile {
 public:
  // The file opened for reading and writing, holding all 128 slots. Throws FileError naming the
  // file, the reason and what to do when it does not open so (a read-only file: with the command
  // or the click that makes it writable); nothing has been read or written then. Where Windows
  // keeps the game's own copy of a file under a protected folder, that copy is opened, and one
  // line on `err` says so.
  // `realFile`: the file at `path` itself, never the game's copy.
  static std::unique_ptr<CharacterFile> Open(const std::filesystem::path& path, bool realFile,
                                             std::ostream& err);
  // The same for reading only, for what never writes (export, a dry run): a read-only file
  // serves too.
  static std::unique_ptr<CharacterFile> OpenForReading(const std::filesystem::path& path,
                                                       bool realFile, std::ostream& err);
  // The file the game really uses at `path`, for the commands that work beside it (backups,
  // restore): its VirtualStore copy when there is one, said on `err` as for an open. When the
  // file itself is newer than the copy, `err` names both with their times.
  static std::filesystem::path Locate(const std::filesystem::path& path, bool realFile,
                                      std::ostream& err);

 private:
  static std::unique_ptr<CharacterFile> OpenWith(const std::filesystem::path& path,
                                                 OpenAttempt::Access access, bool realFile,
                                                 std::ostream& err);
  // The line on `err` when the game's copy is used in place of `path`.
  static void TellCopy(const std::filesystem::path& path, const std::filesystem::path& copy,
                       std::ostream& err);
};

}  // namespace san8
