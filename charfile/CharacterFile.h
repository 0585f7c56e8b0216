#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace san8 {

// The one open stream on the game's data file, opened "r+b": read and written in place,
// never created or truncated; or "rb" for what only reads it.
class CharacterFile {
 public:
  // Opens an existing regular file for reading and writing. Anything else (missing, read-only,
  // a folder, device or pipe, on Windows also a device name such as "NUL") gives nullptr;
  // opening never blocks. On Windows the game may still use, rename or replace the file.
  static std::unique_ptr<CharacterFile> Open(const std::filesystem::path& path);
  // The same for reading only: a read-only file opens too, and no write can reach it.
  static std::unique_ptr<CharacterFile> OpenForReading(const std::filesystem::path& path);

  ~CharacterFile();
  CharacterFile(const CharacterFile&) = delete;
  CharacterFile& operator=(const CharacterFile&) = delete;

  std::FILE* stream() const { return stream_; }
  const std::filesystem::path& path() const { return path_; }
  // Opened for reading and writing (Open), not for reading only.
  bool writable() const { return writable_; }

  // Whether the path it was opened under still names this very file. Once the file has been
  // deleted, renamed away or replaced, the stream still writes into the old file, which the
  // player can no longer see: a save must not go there.
  bool StillAtItsPath() const;

 private:
  CharacterFile(std::FILE* stream, std::filesystem::path path, bool writable);

  std::FILE* stream_;
  std::filesystem::path path_;
  bool writable_;
};

}  // namespace san8
