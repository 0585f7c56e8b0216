#include "CharacterFile.h"

#include <utility>

#ifdef _WIN32
#include <sys/stat.h>
#include <sys/types.h>

#include <system_error>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace san8 {

CharacterFile::CharacterFile(std::FILE* stream, std::filesystem::path path)
    : stream_(stream), path_(std::move(path)) {}

CharacterFile::~CharacterFile() { std::fclose(stream_); }

#ifdef _WIN32

// Windows refuses to delete or rename a file that the C runtime holds open (it does not
// share delete access), so the path cannot lose the file meanwhile.
bool CharacterFile::StillAtItsPath() const { return true; }

#else

bool CharacterFile::StillAtItsPath() const {
  struct stat atPath {};
  struct stat opened {};
  if (::stat(path_.c_str(), &atPath) != 0) return false;
  if (::fstat(::fileno(stream_), &opened) != 0) return false;
  return atPath.st_dev == opened.st_dev && atPath.st_ino == opened.st_ino;
}

#endif

#ifdef _WIN32

std::unique_ptr<CharacterFile> CharacterFile::Open(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  std::FILE* stream = _wfopen(path.c_str(), L"r+b");
  if (stream == nullptr) return nullptr;
  return std::unique_ptr<CharacterFile>(new CharacterFile(stream, path));
}

#else

std::unique_ptr<CharacterFile> CharacterFile::Open(const std::filesystem::path& path) {
  // Look before opening, so that a device is never opened at all (opening some has effects).
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;

  // O_NONBLOCK: if the path was swapped for a FIFO meanwhile, the open must not wait for a
  // writer. The check on the open descriptor is the one that counts.
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* stream = ::fdopen(fd, "r+b");
  if (stream == nullptr) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<CharacterFile>(new CharacterFile(stream, path));
}

#endif

}  // namespace san8
