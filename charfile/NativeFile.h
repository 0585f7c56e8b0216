#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OpenProblem.h"

namespace san8 {

// The file calls that differ between Windows and the other systems, in one place. Paths go to
// the system as they are: wide on Windows, bytes elsewhere. Where a call fails,
// LastErrorReason() tells why.
class NativeFile {
 public:
  // "rb": nullptr when it does not open.
  static std::FILE* OpenForReading(const std::filesystem::path& path);
  // "rb" on a regular file only: a folder, a pipe or a device gives nullptr, and opening never
  // blocks (a FIFO put where a file was must not hang the program).
  static std::FILE* OpenRegularForReading(const std::filesystem::path& path);
  // "wb": created or emptied.
  static std::FILE* CreateForWriting(const std::filesystem::path& path);
  // "wb" on a file made new by this very call: anything already at `path` (a file, a link to
  // another file, a FIFO) makes it fail with nullptr and is left as it is, so nothing is ever
  // written through an existing name.
  static std::FILE* CreateNew(const std::filesystem::path& path);
  // Removes the name `path` itself: a link goes, never what it points to; a folder is not
  // removed. False when it fails (also when nothing is there).
  static bool RemoveName(const std::filesystem::path& path);

  // "r+b" on an existing regular file on a disk: never created or truncated. Anything else
  // (missing, read-only, a folder, a pipe, a device, on Windows also a device name such as
  // "NUL" or "COM1.sav") gives nullptr, and opening never blocks. On Windows other programs
  // may still read, write, rename and delete the file meanwhile, so the game is never locked
  // out of its own file; SameFile tells whether that happened.
  static std::FILE* OpenForUpdate(const std::filesystem::path& path);
  // "rb" on an existing regular file, with the same care: for what only reads the game's file,
  // which works on a read-only one too.
  static std::FILE* OpenExistingForReading(const std::filesystem::path& path);

  // What stands at a path, looked at without opening it, for telling the player why it does
  // not open as the game's file.
  struct Facts {
    // Missing, Folder, Device, NoPermission, InUse or Other when it is no file that can be
    // looked at; None for a regular file.
    OpenProblem::Kind kind = OpenProblem::Kind::None;
    std::string reason;  // the system's, when it refused
    std::int64_t size = 0;
    // The read-only attribute on Windows; elsewhere the system's answer whether this user may
    // write (groups and access lists included), or for root, whom the system lets through, the
    // owner's write permission.
    bool readOnly = false;
    // Read-only, and owned by another user, who alone (or an administrator) can change that:
    // that user's name. Empty otherwise.
    std::string owner;
    // The file system it is on is mounted or marked read-only.
    bool readOnlyDisk = false;
  };
  static Facts Look(const std::filesystem::path& path);
  // What the failure of an OpenForUpdate or OpenExistingForReading just made means (errno, or
  // Windows' last error). Read it before any other call.
  static OpenProblem::Kind LastOpenFailure();
  // Clears the read-only attribute (Windows) or adds the owner's write permission (elsewhere).
  // False when that fails; LastErrorReason() tells why.
  static bool MakeWritable(const std::filesystem::path& path);

  // What tells one file from another: the volume and the file's number on it (volume serial and
  // file index on Windows, st_dev and st_ino elsewhere), whatever names it has. With no handle
  // kept, a file deleted and made anew may get the old one's number; where the system keeps a
  // file's time of birth, that tells them apart too (0 where it does not).
  struct Identity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::int64_t born = 0;
    bool operator==(const Identity&) const = default;
  };
  // The identity of the file `stream` has open; nothing when the system does not tell it.
  static std::optional<Identity> IdentityOf(std::FILE* stream);
  // The identity of the file at `path`, links followed, looked at without opening it for
  // reading or writing (no other program's sharing refuses that); nothing when it is not there.
  static std::optional<Identity> IdentityAt(const std::filesystem::path& path);

  // Whether two paths name the very same file (a second name of it, a link to it), links
  // followed. False when either is not there or cannot be looked at.
  static bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

  // Cuts the file open in `stream` to `length` bytes, or lengthens it with zeros (after
  // fflush). False when that fails.
  static bool Resize(std::FILE* stream, std::int64_t length);

  // Moves `from` to `to`, replacing a file that stands at `to` (Windows' own rename refuses to
  // replace). False when it fails.
  static bool Replace(const std::filesystem::path& from, const std::filesystem::path& to);

  // The stream's position, in 64 bits also where a long has 32 (Windows), so that files past
  // 2 GiB are measured right; -1 when it fails.
  static std::int64_t Position(std::FILE* stream);

  // Hands what the system holds of the file to the storage device (after fflush). False when
  // that fails.
  static bool SyncToDisk(std::FILE* stream);
  // Hands the folder's own entries to the storage device, so that a file renamed into it or
  // made in it stays there after a power cut. True where the system has no such step (Windows
  // writes renames through; some file systems cannot sync a folder).
  static bool SyncFolder(const std::filesystem::path& folder);
  // No system box may ask for a disc or tell of a drive error: a place on a drive without a
  // medium simply fails to open. Called first thing by each program (Windows only; nothing
  // elsewhere).
  static void QuietDriveErrors();
  // Whether the drive of `path` may hold a file now, found out without waiting for it: false
  // for a drive letter that names no drive, and for a CD or removable drive that has no
  // medium in it. True for every path without a drive letter, and on systems without drives.
  static bool DriveReady(const std::filesystem::path& path);

  // Locks that pass. An antivirus, the indexer or a cloud-drive client holds a file it looks at
  // for a moment, and the game holds its file while it writes it: opening the game's file
  // (OpenForUpdate, OpenExistingForReading), making a new file (CreateNew), renaming (Replace)
  // and removing (RemoveName) try again in short steps for about kLockWait while the system
  // says sharing violation, lock violation, delete pending, or access denied for a file that is
  // not read-only (elsewhere: the file is leased or locked, EWOULDBLOCK or EBUSY). Afterwards the
  // last error is the last attempt's.
  static constexpr std::chrono::milliseconds kLockWait{2000};
  // The calls that wait for a lock; tests make them fail through NativeFileFaults.
  enum class Call { OpenGameFile, CreateNew, Replace, RemoveName };

  // Whether two names in a folder name the same entry as the system matches them: on Windows
  // without regard to case (ASCII and the rest of the Basic Multilingual Plane, as the file
  // system does), elsewhere byte for byte.
  static bool SameName(std::u8string_view a, std::u8string_view b);
  // `path` with its last name spelled as the folder lists it (on Windows, where "SVD_SYS.SAV"
  // opens as "svd_sys.sav"); `path` as it is where names match byte for byte, or when it cannot
  // be looked up.
  static std::filesystem::path AsListed(const std::filesystem::path& path);

  // This process's number, for names no other running program picks.
  static std::uint64_t ProcessId();

  // The names in a folder, in the system's order, without "." and "..". Nothing when it cannot
  // be listed, errno telling why (ENOENT or ENOTDIR: there is no such folder).
  static std::optional<std::vector<std::string>> ListFolder(const std::filesystem::path& folder);
};

}  // namespace san8
