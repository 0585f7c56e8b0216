/*
 * Takes write access away in up to two stages, permissions first and the immutable flag only if a
 * trial opening still succeeds, and undoes them in reverse order on destruction.
 */
#include "ReadOnlyFile.h"

#include <fstream>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace san8::test {

namespace fs = std::filesystem;

namespace {

#ifdef __linux__
// Sets or clears the immutable flag; false when the file system or the user cannot.
bool SetImmutable(const fs::path& file, bool on) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}
#endif

}  // namespace

ReadOnlyFile::ReadOnlyFile(fs::path file)
    : file_(std::move(file)), perms_(fs::status(file_).permissions()) {
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
#ifdef __linux__
  if (!Holds()) immutable_ = SetImmutable(file_, true);
#endif
}

ReadOnlyFile::~ReadOnlyFile() {
#ifdef __linux__
  // The flag must go first: Linux refuses to change the permissions of an immutable file, so
  // restoring perms_ before this would fail.
  if (immutable_) SetImmutable(file_, false);
#endif
  std::error_code ec;
  fs::permissions(file_, perms_, ec);
}

bool ReadOnlyFile::Holds() const {
  // Opening with in and out together neither creates nor truncates, so the trial leaves the file's
  // content alone.
  return !std::fstream(file_, std::ios::in | std::ios::out | std::ios::binary).is_open();
}

}  // namespace san8::test
