#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "NativeFile.h"

namespace san8 {

// What was seen of the game's file when it was opened, to tell it later from another file put
// at its path. The identity tells most; but where the file system keeps no time of birth (ext4
// with small inodes, some overlays, Wine's view of them), a file deleted and made anew may get
// the old one's number, and then only its size and its first bytes (the header) can tell. A new
// file with the same size and header as the old one is not told apart there.
struct FileSighting {
  NativeFile::Identity identity;
  std::int64_t size = 0;
  // The first bytes of the file, the header, as far as the file has them.
  std::string start;

  // Looks at the file `stream` has open; leaves it at its start. Nothing when the system does not
  // tell its identity or it cannot be read.
  static std::optional<FileSighting> Of(std::FILE* stream);

  // Whether `now` may be the very file seen as this.
  bool SameFile(const FileSighting& now) const;
};

}  // namespace san8
