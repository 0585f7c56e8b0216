#include "NativeFile.h"

#include <array>
#include <cerrno>
#include <chrono>

#ifdef _WIN32
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <system_error>

#include "SystemReason.h"
#include "WindowsDeviceName.h"
#else
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "SystemReason.h"
#endif

namespace san8 {

namespace {

namespace fs = std::filesystem;

// The platform's last error, as the fault seam sets it and LastErrorReason reads it.
int LastFailure();
void SetLastFailure(int error);
// Whether the last failure on `path` (and `other`, for a rename) is a lock that passes.
bool LockPasses(const fs::path& path, const fs::path& other);
void WaitAMoment();

struct Fault {
  int times = 0;
  int error = 0;
};
std::array<Fault, 4> g_faults;
std::chrono::milliseconds g_lockWait = NativeFile::kLockWait;

// Runs `attempt` until it gives something other than `failed`, or the failure is no passing
// lock, or the wait is over; the last error is then the last attempt's.
template <typename Result, typename Attempt>
Result RetryWhileLocked(NativeFile::Call call, const fs::path& path, const fs::path& other,
                        Result failed, Attempt attempt) {
  const auto deadline = std::chrono::steady_clock::now() + g_lockWait;
  for (;;) {
    Result result = failed;
    Fault& fault = g_faults[static_cast<std::size_t>(call)];
    if (fault.times > 0) {
      --fault.times;
      SetLastFailure(fault.error);
    } else {
      result = attempt();
    }
    if (result != failed) return result;
    const int error = LastFailure();
    if (!LockPasses(path, other) || std::chrono::steady_clock::now() >= deadline) {
      SetLastFailure(error);
      return result;
    }
    WaitAMoment();
  }
}

}  // namespace

void NativeFile::FailNextCalls(Call call, int times, int error) {
  g_faults[static_cast<std::size_t>(call)] = {times, error};
}

int NativeFile::FailuresLeft(Call call) { return g_faults[static_cast<std::size_t>(call)].times; }

void NativeFile::SetLockWait(std::chrono::milliseconds wait) { g_lockWait = wait; }

#ifdef _WIN32

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Volume serial number and file index: what tells one file from another on Windows.
bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// The identity of the file at `path`, links followed; false when it cannot be looked at. Asking
// for attributes only is not refused by the sharing of other openings. A file deleted while open
// stays in its folder until its last handle closes, but does not open again.
bool InfoAt(const std::filesystem::path& path, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE handle = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
  ::CloseHandle(handle);
  return known;
}

int LastFailure() { return static_cast<int>(::GetLastError()); }

void SetLastFailure(int error) { ::SetLastError(static_cast<DWORD>(error)); }

enum class Named { Absent, Plain, Protected, Unknown };

Named LookAtName(const fs::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD why = ::GetLastError();
    // A file about to be deleted can no longer be looked at.
    return why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND ? Named::Absent
                                                                      : Named::Unknown;
  }
  return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0 ? Named::Protected
                                                                                  : Named::Plain;
}

bool LockPasses(const fs::path& path, const fs::path& other) {
  const DWORD error = ::GetLastError();
  bool passes = false;
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_DELETE_PENDING:
      passes = true;
      break;
    case ERROR_ACCESS_DENIED: {
      // Also a lock when what is named is a file that is not read-only (one about to be
      // deleted, or held without sharing deletion); for a name that is not there it is the
      // folder that refuses, and a read-only file or a folder refuses for good.
      const Named named = LookAtName(path);
      passes = (named == Named::Plain || named == Named::Unknown) &&
               (other.empty() || LookAtName(other) != Named::Protected);
      break;
    }
    default:
      break;
  }
  ::SetLastError(error);
  return passes;
}

void WaitAMoment() {
  const DWORD error = ::GetLastError();
  ::Sleep(50);
  ::SetLastError(error);
}

}  // namespace

namespace {

// A stream over `handle`, which it then owns; nullptr (and the handle closed) when that fails.
std::FILE* StreamOver(HANDLE handle, int mode, const wchar_t* fopenMode) {
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), mode | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(handle);
    return nullptr;
  }
  std::FILE* stream = ::_wfdopen(fd, fopenMode);
  if (stream == nullptr) ::_close(fd);  // closes the handle too
  return stream;
}

// Whether the opened handle is a file on a disk and not a folder.
bool IsDiskFile(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  return ::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::FILE* NativeFile::OpenForReading(const std::filesystem::path& path) {
  return ::_wfopen(path.c_str(), L"rb");
}

std::FILE* NativeFile::OpenRegularForReading(const std::filesystem::path& path) {
  if (WindowsDeviceName::Names(path)) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  if (!IsDiskFile(handle)) {
    ::CloseHandle(handle);
    ::SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return StreamOver(handle, _O_RDONLY, L"rb");
}

std::FILE* NativeFile::CreateForWriting(const std::filesystem::path& path) {
  return ::_wfopen(path.c_str(), L"wb");
}

std::FILE* NativeFile::CreateNew(const std::filesystem::path& path) {
  if (WindowsDeviceName::Names(path)) {
    ::SetLastError(ERROR_FILE_EXISTS);
    return nullptr;
  }
  // CREATE_NEW fails on any name already there, a link included; FILE_SHARE_READ only, so no
  // other program writes into the copy while it is made.
  const HANDLE handle = RetryWhileLocked(Call::CreateNew, path, {}, INVALID_HANDLE_VALUE, [&] {
    return ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  });
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return StreamOver(handle, _O_WRONLY, L"wb");
}

bool NativeFile::RemoveName(const std::filesystem::path& path) {
  // DeleteFileW removes a link itself and refuses a folder.
  return RetryWhileLocked(Call::RemoveName, path, {}, false,
                          [&] { return ::DeleteFileW(path.c_str()) != 0; });
}

namespace {

std::FILE* OpenExisting(const std::filesystem::path& path, bool write) {
  // Decided by the name before anything is opened: opening a device can wait for it or
  // have effects.
  if (WindowsDeviceName::Names(path)) {
    ::SetLastError(ERROR_BAD_DEVICE);
    return nullptr;
  }
  // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS; a read-only file does not open
  // for writing.
  const DWORD access = write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  const HANDLE handle =
      RetryWhileLocked(NativeFile::Call::OpenGameFile, path, {}, INVALID_HANDLE_VALUE, [&] {
        return ::CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      });
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  // The check on the opened handle is the one that counts.
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    const DWORD why = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? ERROR_DIRECTORY
                                                                              : ERROR_BAD_DEVICE;
    ::CloseHandle(handle);
    ::SetLastError(why);
    return nullptr;
  }
  return write ? StreamOver(handle, _O_RDWR, L"r+b") : StreamOver(handle, _O_RDONLY, L"rb");
}

}  // namespace

std::FILE* NativeFile::OpenForUpdate(const std::filesystem::path& path) {
  return OpenExisting(path, true);
}

std::FILE* NativeFile::OpenExistingForReading(const std::filesystem::path& path) {
  return OpenExisting(path, false);
}

NativeFile::Facts NativeFile::Look(const std::filesystem::path& path) {
  Facts facts;
  if (WindowsDeviceName::Names(path)) {
    facts.kind = OpenProblem::Kind::Device;
    return facts;
  }
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    const DWORD code = ::GetLastError();
    switch (code) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
      case ERROR_INVALID_NAME:
      case ERROR_BAD_NETPATH:
      case ERROR_BAD_NET_NAME:
      case ERROR_INVALID_DRIVE:
        facts.kind = OpenProblem::Kind::Missing;
        break;
      case ERROR_ACCESS_DENIED:
        facts.kind = OpenProblem::Kind::NoPermission;
        break;
      case ERROR_SHARING_VIOLATION:
      case ERROR_LOCK_VIOLATION:
        facts.kind = OpenProblem::Kind::InUse;
        break;
      default:
        facts.kind = OpenProblem::Kind::Other;
        break;
    }
    facts.reason = WindowsReason(code);
    return facts;
  }
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    facts.kind = OpenProblem::Kind::Folder;
    return facts;
  }
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0) {
    facts.kind = OpenProblem::Kind::Device;
    return facts;
  }
  facts.size = (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  facts.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  // A CD, or a volume marked read-only: nothing on it can be made writable.
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  wchar_t volume[MAX_PATH + 1] = {};
  DWORD flags = 0;
  if (!error && ::GetVolumePathNameW(full.c_str(), volume, MAX_PATH) &&
      ::GetVolumeInformationW(volume, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0)) {
    facts.readOnlyDisk = (flags & FILE_READ_ONLY_VOLUME) != 0;
  }
  return facts;
}

OpenProblem::Kind NativeFile::LastOpenFailure() {
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return OpenProblem::Kind::Missing;
    case ERROR_DIRECTORY:
      return OpenProblem::Kind::Folder;
    case ERROR_BAD_DEVICE:
      return OpenProblem::Kind::Device;
    case ERROR_ACCESS_DENIED:
      return OpenProblem::Kind::NoPermission;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_DELETE_PENDING:
      return OpenProblem::Kind::InUse;
    case ERROR_WRITE_PROTECT:
      return OpenProblem::Kind::ReadOnlyDisk;
    default:
      return OpenProblem::Kind::Other;
  }
}

bool NativeFile::MakeWritable(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & FILE_ATTRIBUTE_READONLY) == 0) return true;
  return ::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) != 0;
}

namespace {

NativeFile::Identity IdentityFrom(const BY_HANDLE_FILE_INFORMATION& info) {
  return {info.dwVolumeSerialNumber,
          (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

std::optional<NativeFile::Identity> NativeFile::IdentityOf(std::FILE* stream) {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
  BY_HANDLE_FILE_INFORMATION info{};
  if (handle == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(handle, &info)) {
    return std::nullopt;
  }
  return IdentityFrom(info);
}

std::optional<NativeFile::Identity> NativeFile::IdentityAt(const std::filesystem::path& path) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!InfoAt(path, info)) return std::nullopt;
  return IdentityFrom(info);
}

bool NativeFile::SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  BY_HANDLE_FILE_INFORMATION infoA{};
  BY_HANDLE_FILE_INFORMATION infoB{};
  return InfoAt(a, infoA) && InfoAt(b, infoB) && SameIdentity(infoA, infoB);
}

bool NativeFile::Resize(std::FILE* stream, std::int64_t length) {
  return ::_chsize_s(::_fileno(stream), length) == 0;
}

bool NativeFile::Replace(const std::filesystem::path& from, const std::filesystem::path& to) {
  return RetryWhileLocked(Call::Replace, from, to, false, [&] {
    return ::MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  });
}

std::int64_t NativeFile::Position(std::FILE* stream) { return ::_ftelli64(stream); }

bool NativeFile::SyncToDisk(std::FILE* stream) { return ::_commit(::_fileno(stream)) == 0; }

// Replace moves with MOVEFILE_WRITE_THROUGH, and NTFS keeps its folders in its journal.
bool NativeFile::SyncFolder(const std::filesystem::path&) { return true; }

std::uint64_t NativeFile::ProcessId() { return ::GetCurrentProcessId(); }

bool NativeFile::SameName(std::u8string_view a, std::u8string_view b) {
  const std::wstring wideA = fs::path(a).wstring();
  const std::wstring wideB = fs::path(b).wstring();
  return ::CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(),
                                static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

std::filesystem::path NativeFile::AsListed(const std::filesystem::path& path) {
  if (!path.has_filename()) return path;
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return path;
  ::FindClose(search);
  const fs::path listed(found.cFileName);
  // Only a change of spelling: a short 8.3 name stays as the player gave it.
  if (!SameName(listed.u8string(), path.filename().u8string())) return path;
  return path.parent_path() / listed;
}

void NativeFile::QuietDriveErrors() {
  constexpr UINT kQuiet = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;
  ::SetErrorMode(::GetErrorMode() | kQuiet);
  // A thread may have a mode of its own (Windows 7 and later).
  using SetThreadMode = BOOL(WINAPI*)(DWORD, LPDWORD);
  if (HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll")) {
    const auto setThreadMode =
        reinterpret_cast<SetThreadMode>(::GetProcAddress(kernel, "SetThreadErrorMode"));
    const auto getThreadMode =
        reinterpret_cast<DWORD(WINAPI*)()>(::GetProcAddress(kernel, "GetThreadErrorMode"));
    if (setThreadMode != nullptr && getThreadMode != nullptr) {
      setThreadMode(getThreadMode() | kQuiet, nullptr);
    }
  }
}

bool NativeFile::DriveReady(const std::filesystem::path& path) {
  const std::wstring name = path.root_name().wstring();
  if (name.size() != 2 || name[1] != L':') return true;
  const std::wstring root = name + L"\\";
  switch (::GetDriveTypeW(root.c_str())) {
    case DRIVE_NO_ROOT_DIR:
      return false;
    case DRIVE_REMOVABLE:
    case DRIVE_CDROM: {
      // Answered at once, without spinning anything up, when no medium is in; and with the
      // error mode set no box asks for one.
      const UINT previous = ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS);
      const bool ready = ::GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr,
                                                 nullptr, nullptr, 0) != 0;
      ::SetErrorMode(previous);
      return ready;
    }
    default:
      return true;
  }
}

std::optional<std::vector<std::string>> NativeFile::ListFolder(
    const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  for (const std::filesystem::directory_iterator end; !error && entries != end;
       entries.increment(error)) {
    names.push_back(entries->path().filename().string());
  }
  if (error) {
    errno = error == std::errc::no_such_file_or_directory ? ENOENT
            : error == std::errc::not_a_directory         ? ENOTDIR
                                                          : EACCES;
    return std::nullopt;
  }
  return names;
}

#else

namespace {

int LastFailure() { return errno; }

void SetLastFailure(int error) { errno = error; }

// A file another program holds a lease or a mandatory lock on refuses a non-blocking open
// with EWOULDBLOCK until the holder lets go.
bool LockPasses(const fs::path&, const fs::path&) {
  return errno == EWOULDBLOCK || errno == EAGAIN || errno == EBUSY;
}

void WaitAMoment() {
  const int error = errno;
  ::usleep(50 * 1000);
  errno = error;
}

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

#endif

}  // namespace san8
