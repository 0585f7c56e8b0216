#pragma once

#include <filesystem>
#include <memory>

#include "CharacterFile.h"

namespace san8 {

// Opens the game's data file for the roster, or says plainly why not.
class GameFile {
 public:
  // The file opened for reading and writing, holding all 128 slots. Throws FileError naming the
  // file when it is missing, no regular file, cannot be opened so, or is too short to hold the
  // slots; nothing has been read or written then.
  static std::unique_ptr<CharacterFile> Open(const std::filesystem::path& path);
  // The same for reading only, for what never writes (export, a dry run): a read-only file
  // serves too.
  static std::unique_ptr<CharacterFile> OpenForReading(const std::filesystem::path& path);

 private:
  static std::unique_ptr<CharacterFile> OpenWith(const std::filesystem::path& path, bool write);
};

}  // namespace san8
