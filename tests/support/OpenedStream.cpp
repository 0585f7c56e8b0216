/*
 * Swaps the file beneath an already open C stream, and reads back what that stream's descriptor
 * refers to, with one version for Windows and one for POSIX. Both work on the descriptor and flush
 * nothing, so bytes still in the stream's own buffer stay there and are not seen. The disk space a
 * file takes is asked for by path instead.
 */
#include "OpenedStream.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "BinaryFile.h"

#ifdef _WIN32
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace san8::test {

#ifdef _WIN32

void OpenedStream::PointAt(std::FILE* stream, const std::filesystem::path& path, bool writable) {
  const int fd = ::_fileno(stream);
  const int other = ::_wopen(path.c_str(), (writable ? _O_RDWR : _O_RDONLY) | _O_BINARY);
  if (other < 0) throw std::runtime_error("cannot open " + path.string());
  // _dup2 gives 0 on success, where POSIX dup2 gives the new descriptor.
  const bool moved = ::_dup2(other, fd) == 0;
  ::_close(other);
  if (!moved) throw std::runtime_error("_dup2 failed");
}

std::vector<std::uint8_t> OpenedStream::FileBytes(std::FILE* stream) {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(handle, &size)) throw std::runtime_error("GetFileSizeEx failed");
  // Reads at given offsets move the handle's position, which the stream shares: it is put back.
  LARGE_INTEGER position{};
  LARGE_INTEGER zero{};
  ::SetFilePointerEx(handle, zero, &position, FILE_CURRENT);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    OVERLAPPED at{};
    // The 64-bit offset goes in as two halves: at 4 GiB, Offset is 0 and OffsetHigh is 1.
    at.Offset = static_cast<DWORD>(done);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(done) >> 32);
    DWORD got = 0;
    // At most 1 MiB a turn, which also keeps the count within a DWORD: 2.5 MiB takes reads of 1, 1
    // and 0.5 MiB if each is filled.
    const auto want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    // Reading nothing before the measured size is reached means the file shrank; without this
    // check the loop would never end.
    if (!::ReadFile(handle, bytes.data() + done, want, &got, &at) || got == 0) {
      throw std::runtime_error("ReadFile failed");
    }
    done += got;
  }
  ::SetFilePointerEx(handle, position, nullptr, FILE_BEGIN);
  return bytes;
}

std::optional<std::uint64_t> OpenedStream::AllocatedBytes(const std::filesystem::path& file) {
  const HANDLE handle = ::CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  FILE_STANDARD_INFO info{};
  const bool known =
      ::GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info) != 0;
  ::CloseHandle(handle);
  if (!known) return std::nullopt;
  return static_cast<std::uint64_t>(info.AllocationSize.QuadPart);
}

#else

void OpenedStream::PointAt(std::FILE* stream, const std::filesystem::path& path, bool writable) {
  const int fd = ::fileno(stream);
  // The close-on-exec flag stays with this descriptor; dup2 does not copy it to the stream's.
  const int other = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (other < 0) throw std::runtime_error("cannot open " + path.string());
  const bool moved = ::dup2(other, fd) == fd;
  ::close(other);
  if (!moved) throw std::runtime_error("dup2 failed");
}

std::vector<std::uint8_t> OpenedStream::FileBytes(std::FILE* stream) {
  // Opening the /proc link gives a new file description with its own offset, so the stream's
  // position does not move.
  return BinaryFile::Read("/proc/self/fd/" + std::to_string(::fileno(stream)));
}

std::optional<std::uint64_t> OpenedStream::AllocatedBytes(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  // Linux counts st_blocks in units of 512 bytes whatever the file system's block size: 8 blocks
  // are 4096 bytes.
  return static_cast<std::uint64_t>(info.st_blocks) * 512;
}

#endif

}  // namespace san8::test
