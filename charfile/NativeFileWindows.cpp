// The Windows half of NativeFile: wide paths, handles with every sharing, the attribute.
#include "NativeFile.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <system_error>

#include "LockRetry.h"
#include "SystemReason.h"
#include "WindowsDeviceName.h"

namespace san8 {

namespace fs = std::filesystem;
using locks::RetryWhileLocked;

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

}  // namespace

int locks::LastFailure() { return static_cast<int>(::GetLastError()); }

void locks::SetLastFailure(int error) { ::SetLastError(static_cast<DWORD>(error)); }

namespace {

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

}  // namespace

bool locks::LockPasses(const fs::path& path, const fs::path& other) {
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

void locks::WaitAMoment() {
  const DWORD error = ::GetLastError();
  ::Sleep(50);
  ::SetLastError(error);
}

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

}  // namespace san8
