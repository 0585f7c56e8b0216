// Which file a stream or a path is, on Linux: statx gives the birth time as well, so a file
// deleted and made again at the same inode is told apart.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "NativeFile.h"

namespace san8 {

namespace {

// `at` relative to `fd`, or `fd` itself when `at` is empty; links followed.
std::optional<NativeFile::Identity> IdentityBy(int fd, const char* at) {
  struct statx info {};
  const int flags = *at == '\0' ? AT_EMPTY_PATH : 0;
  if (::statx(fd, at, flags, STATX_INO | STATX_BTIME, &info) != 0) return std::nullopt;
  NativeFile::Identity identity;
  identity.volume = ::makedev(info.stx_dev_major, info.stx_dev_minor);
  identity.index = info.stx_ino;
  if ((info.stx_mask & STATX_BTIME) != 0) {
    identity.born = info.stx_btime.tv_sec * 1000000000LL + info.stx_btime.tv_nsec;
  }
  return identity;
}

}  // namespace

std::optional<NativeFile::Identity> NativeFile::IdentityOf(std::FILE* stream) {
  return IdentityBy(::fileno(stream), "");
}

std::optional<NativeFile::Identity> NativeFile::IdentityAt(const std::filesystem::path& path) {
  return IdentityBy(AT_FDCWD, path.c_str());
}

}  // namespace san8
