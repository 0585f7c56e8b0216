#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace san8 {

// Why a path does not open as the game's data file. The texts that tell the player are the
// editor's (OpenTexts); this says only what was found.
struct OpenProblem {
  enum class Kind {
    None,             // nothing stands in the way
    Missing,          // no such file (or a folder on the way is missing)
    Folder,           // a folder stands at the path
    Device,           // a device, a pipe or another thing that is no regular file
    TooShort,         // too short to hold the header and the 128 characters: damaged
    NoPermission,     // the system refuses the player
    ReadOnly,         // the read-only attribute (Windows) or no write permission (elsewhere)
    InUse,            // another program holds it (Windows: sharing or lock violation)
    ReadOnlyDisk,     // the disk or the file system is read-only
    ProtectedFolder,  // under a folder Windows protects, with no copy of the game's own
    Other,            // any other failure; `reason` is the system's
  };

  Kind kind = Kind::None;
  // The file as it was looked at: a VirtualStore copy when that is what was opened.
  std::filesystem::path path;
  // TooShort: the file's size in bytes.
  std::int64_t size = 0;
  // The system's reason, where it has one (Other always).
  std::string reason;
  // ReadOnly: the user who owns the file, when that is another user, who alone (or an
  // administrator) can make it writable.
  std::string owner;

  bool damaged() const { return kind == Kind::TooShort; }
  // Read-only in a way the player can undo (the attribute or the owner's own permission), as
  // opposed to another user's file or a read-only disk.
  bool playerMayMakeWritable() const { return kind == Kind::ReadOnly && owner.empty(); }
};

}  // namespace san8
