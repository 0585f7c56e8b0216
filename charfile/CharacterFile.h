#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include "NativeFile.h"

namespace san8 {

// The game's data file as the editor knows it: its path, whether it is read and written ("r+b",
// never created or truncated) or only read ("rb"), and which file it was at the open. No handle
// is kept between the editor's actions, so the game can open, rewrite or replace its file
// whenever it likes; each action holds the file (Held) for as long as it reads or writes, and
// holding it checks that the path still names the file that was opened.
class CharacterFile {
 public:
  // Opens an existing regular file for reading and writing and takes its identity. Anything
  // else (missing, read-only, a folder, device or pipe, on Windows also a device name such as
  // "NUL") gives nullptr, the system's reason left for NativeFile::LastOpenFailure; opening never
  // blocks.
  static std::unique_ptr<CharacterFile> Open(const std::filesystem::path& path);
  // The same for reading only: a read-only file opens too, and no write can reach it.
  static std::unique_ptr<CharacterFile> OpenForReading(const std::filesystem::path& path);

  ~CharacterFile();
  CharacterFile(const CharacterFile&) = delete;
  CharacterFile& operator=(const CharacterFile&) = delete;

  // Keeps the file open from here to the matching Release: opened again (waiting a moment for a
  // lock another program holds) the first time. Throws FileError, saying so, when the path no
  // longer names the file that was opened (deleted, moved away, replaced) or it does not open.
  void Hold();
  void Release();

  // Holds the file for one action.
  class Held {
   public:
    explicit Held(CharacterFile& file) : file_(file) { file_.Hold(); }
    ~Held() { file_.Release(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

   private:
    CharacterFile& file_;
  };

  // The open stream while the file is held; nullptr between actions.
  std::FILE* stream() const { return stream_; }
  const std::filesystem::path& path() const { return path_; }
  // Opened for reading and writing (Open), not for reading only.
  bool writable() const { return writable_; }

  // Whether the path it was opened under still names this very file. Once the file has been
  // deleted, renamed away or replaced, a save must not go to whatever stands there now.
  bool StillAtItsPath() const;

 private:
  CharacterFile(std::filesystem::path path, bool writable, NativeFile::Identity identity);
  static std::unique_ptr<CharacterFile> OpenWith(const std::filesystem::path& path, bool writable);

  std::filesystem::path path_;
  bool writable_;
  NativeFile::Identity identity_;
  std::FILE* stream_ = nullptr;
  int holds_ = 0;
};

}  // namespace san8
