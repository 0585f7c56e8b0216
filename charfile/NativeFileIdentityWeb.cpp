// Which file a stream or a path is, in the browser: its in-memory file system has no statx, and
// no birth time; the device and inode tell the files the page holds apart.
#include <sys/stat.h>

#include <cstdio>

#include "NativeFile.h"

namespace san8 {

namespace {

std::optional<NativeFile::Identity> IdentityFrom(const struct stat& info) {
  NativeFile::Identity identity;
  identity.volume = info.st_dev;
  identity.index = info.st_ino;
  return identity;
}

}  // namespace

std::optional<NativeFile::Identity> NativeFile::IdentityOf(std::FILE* stream) {
  struct stat info {};
  if (::fstat(::fileno(stream), &info) != 0) return std::nullopt;
  return IdentityFrom(info);
}

std::optional<NativeFile::Identity> NativeFile::IdentityAt(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return IdentityFrom(info);
}

}  // namespace san8
