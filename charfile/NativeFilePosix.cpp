// The POSIX half of NativeFile: byte paths, descriptors opened without blocking, the system's
// own answer about permissions.
#include "NativeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "LockRetry.h"
#include "SystemReason.h"

namespace san8 {

namespace fs = std::filesystem;
using locks::RetryWhileLocked;

int locks::LastFailure() { return errno; }

void locks::SetLastFailure(int error) { errno = error; }

// A file another program holds a lease or a mandatory lock on refuses a non-blocking open
// with EWOULDBLOCK until the holder lets go.
bool locks::LockPasses(const fs::path&, const fs::path&) {
  return errno == EWOULDBLOCK || errno == EAGAIN || errno == EBUSY;
}

void locks::WaitAMoment() {
  const int error = errno;
  ::usleep(50 * 1000);
  errno = error;
}

namespace {

// A stream over `fd`, which it then owns; nullptr (and fd closed) when that fails.
std::FILE* StreamOver(int fd, const char* mode) {
  std::FILE* stream = ::fdopen(fd, mode);
  if (stream == nullptr) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return stream;
}

}  // namespace

std::FILE* NativeFile::OpenForReading(const std::filesystem::path& path) {
  return std::fopen(path.c_str(), "rb");
}

std::FILE* NativeFile::OpenRegularForReading(const std::filesystem::path& path) {
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer, and is then refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  return StreamOver(fd, "rb");
}

std::FILE* NativeFile::CreateNew(const std::filesystem::path& path) {
  // O_EXCL fails on any name already there, O_NOFOLLOW on a link even where O_EXCL would not
  // be honoured; 0666 leaves the rest to the umask, as fopen does.
  const int fd = RetryWhileLocked(Call::CreateNew, path, {}, -1, [&] {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                  0666);
  });
  if (fd < 0) return nullptr;
  return StreamOver(fd, "wb");
}

bool NativeFile::RemoveName(const std::filesystem::path& path) {
  // unlink removes a link itself and refuses a folder.
  return RetryWhileLocked(Call::RemoveName, path, {}, false,
                          [&] { return ::unlink(path.c_str()) == 0; });
}

std::FILE* NativeFile::CreateForWriting(const std::filesystem::path& path) {
  return std::fopen(path.c_str(), "wb");
}

namespace {

std::FILE* OpenExisting(const std::filesystem::path& path, bool write) {
  // Look before opening, so that a device is never opened at all (opening some has effects).
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return nullptr;
  if (!S_ISREG(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
    return nullptr;
  }

  // O_NONBLOCK: if the path was swapped for a FIFO meanwhile, the open must not wait for a
  // writer. The check on the open descriptor is the one that counts.
  const int fd = RetryWhileLocked(NativeFile::Call::OpenGameFile, path, {}, -1, [&] {
    return ::open(path.c_str(), (write ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  });
  if (fd < 0) return nullptr;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* stream = ::fdopen(fd, write ? "r+b" : "rb");
  if (stream == nullptr) ::close(fd);
  return stream;
}

}  // namespace

std::FILE* NativeFile::OpenForUpdate(const std::filesystem::path& path) {
  return OpenExisting(path, true);
}

std::FILE* NativeFile::OpenExistingForReading(const std::filesystem::path& path) {
  return OpenExisting(path, false);
}

namespace {

// Whether this user may not write the file. Asked of the system, which knows groups and access
// lists; a read-only file system is told apart. Root may write anyway, but a file whose owner
// may not write is one the player (or the game) made read-only on purpose.
bool ReadOnlyFor(const fs::path& path, const struct stat& info) {
  if (::getuid() == 0) return (info.st_mode & S_IWUSR) == 0;
  return ::access(path.c_str(), W_OK) != 0 && errno != EROFS;
}

std::string UserName(uid_t user) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    return found->pw_name;
  }
  return std::to_string(user);
}

}  // namespace

NativeFile::Facts NativeFile::Look(const std::filesystem::path& path) {
  Facts facts;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    const int error = errno;
    facts.kind = error == ENOENT || error == ENOTDIR ? OpenProblem::Kind::Missing
                 : error == EACCES                   ? OpenProblem::Kind::NoPermission
                                                     : OpenProblem::Kind::Other;
    facts.reason = SystemReason(error);
    return facts;
  }
  if (S_ISDIR(info.st_mode)) {
    facts.kind = OpenProblem::Kind::Folder;
    return facts;
  }
  if (!S_ISREG(info.st_mode)) {
    facts.kind = OpenProblem::Kind::Device;
    return facts;
  }
  // Not even readable for this user: no question about writing can help.
  if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0 && errno == EACCES) {
    facts.kind = OpenProblem::Kind::NoPermission;
    facts.reason = SystemReason(EACCES);
    return facts;
  }
  facts.size = info.st_size;
  facts.readOnly = ReadOnlyFor(path, info);
  // Only the owner (or root) may change the permissions.
  if (facts.readOnly && ::getuid() != 0 && ::getuid() != info.st_uid) {
    facts.owner = UserName(info.st_uid);
  }
  struct statvfs disk {};
  facts.readOnlyDisk = ::statvfs(path.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0;
  return facts;
}

OpenProblem::Kind NativeFile::LastOpenFailure() {
  switch (errno) {
    case ENOENT:
    case ENOTDIR:
      return OpenProblem::Kind::Missing;
    case EISDIR:
      return OpenProblem::Kind::Folder;
    case ENODEV:
    case ENXIO:
      return OpenProblem::Kind::Device;
    case EACCES:
    case EPERM:
      return OpenProblem::Kind::NoPermission;
    case EROFS:
      return OpenProblem::Kind::ReadOnlyDisk;
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
      return OpenProblem::Kind::InUse;
    default:
      return OpenProblem::Kind::Other;
  }
}

bool NativeFile::MakeWritable(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  return ::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

bool NativeFile::SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat infoA {};
  struct stat infoB {};
  return ::stat(a.c_str(), &infoA) == 0 && ::stat(b.c_str(), &infoB) == 0 &&
         infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

bool NativeFile::Resize(std::FILE* stream, std::int64_t length) {
  return ::ftruncate(::fileno(stream), static_cast<off_t>(length)) == 0;
}

bool NativeFile::Replace(const std::filesystem::path& from, const std::filesystem::path& to) {
  return RetryWhileLocked(Call::Replace, from, to, false,
                          [&] { return std::rename(from.c_str(), to.c_str()) == 0; });
}

std::int64_t NativeFile::Position(std::FILE* stream) { return ::ftello(stream); }

bool NativeFile::SyncToDisk(std::FILE* stream) { return ::fsync(::fileno(stream)) == 0; }

bool NativeFile::SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  // Some file systems have no way to sync a folder; there a rename is as durable as it gets.
  if (!synced && (error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP)) synced = true;
  errno = error;
  return synced;
}

void NativeFile::QuietDriveErrors() {}

std::uint64_t NativeFile::ProcessId() { return static_cast<std::uint64_t>(::getpid()); }

bool NativeFile::SameName(std::u8string_view a, std::u8string_view b) { return a == b; }

std::filesystem::path NativeFile::AsListed(const std::filesystem::path& path) { return path; }

bool NativeFile::DriveReady(const std::filesystem::path&) { return true; }

std::optional<std::vector<std::string>> NativeFile::ListFolder(
    const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // Straight to the system: a lookup lists many folders, and every call counts.
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return std::nullopt;
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
    errno = 0;
  }
  const int error = errno;
  ::closedir(dir);
  if (error != 0) {
    errno = error;
    return std::nullopt;
  }
  return names;
}

}  // namespace san8
