/*
 * Turns error codes into the reason text shown to the player. SystemReason maps errno values and,
 * on Windows, WindowsReason maps system codes; both fall back to the system's own wording for a
 * code they do not list. ClearLastError and LastErrorReason bracket a file call: the first zeroes
 * the error state, the second reads it back and picks the mapper. Another call made between the
 * failure and LastErrorReason can overwrite that state.
 */
#include "SystemReason.h"
#include "Texts.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <stdlib.h>
#endif

namespace san8 {

std::string SystemReason(int errnoValue) {
  switch (errnoValue) {
    case ENOSPC:
      return std::string(Tr(TextId::ReasonDiskFull));
    case EACCES:
    case EPERM:
      return std::string(Tr(TextId::ReasonNoPermission));
    case EROFS:
      return std::string(Tr(TextId::ReasonReadOnlyFileSystem));
    case ENOENT:
      return std::string(Tr(TextId::ReasonNotFound));
    case EIO:
      return std::string(Tr(TextId::ReasonDiskError));
    case EMFILE:
    case ENFILE:
      return std::string(Tr(TextId::ReasonTooManyOpen));
    case EFBIG:
      return std::string(Tr(TextId::ReasonFileTooLarge));
#ifdef EDQUOT
    case EDQUOT:
      return std::string(Tr(TextId::ReasonQuotaExceeded));
#endif
#ifdef ETXTBSY
    case ETXTBSY:
#endif
    case EBUSY:
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    // Where both names share one value, a second case label for it would not compile.
    case EWOULDBLOCK:
#endif
      return std::string(Tr(TextId::ReasonInUse));
    default:
      return std::generic_category().message(errnoValue);
  }
}

#ifdef _WIN32

namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;

// The system's own text for a code, as UTF-8 without the line end Windows puts after it.
std::string SystemText(DWORD code) {
  wchar_t* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER Windows allocates the buffer and stores its address in
  // text, hence the cast; LocalFree has to release it.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string utf8;
  if (length > 0 && text != nullptr) {
    // This call only measures. The length is passed explicitly, so size counts no terminating
    // zero.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                           nullptr, nullptr);
    if (size > 0) {
      utf8.resize(static_cast<std::size_t>(size));
      ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr,
                            nullptr);
    }
  }
  if (text != nullptr) ::LocalFree(text);
  while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' ')) {
    utf8.pop_back();
  }
  // Covers a code without a system text, a failed conversion and a text of nothing but line ends
  // and spaces: code 1295 would be passed on as the string "1295".
  if (utf8.empty()) utf8 = Tr(TextId::ReasonSystemError, {std::to_string(code)});
  return utf8;
}

}  // namespace

std::string WindowsReason(unsigned long errorCode) {
  switch (errorCode) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::string(Tr(TextId::ReasonDiskFull));
    case ERROR_ACCESS_DENIED:
      return std::string(Tr(TextId::ReasonNoPermission));
    case ERROR_WRITE_PROTECT:
      return std::string(Tr(TextId::ReasonReadOnlyFileSystem));
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return std::string(Tr(TextId::ReasonNotFound));
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE:
      return std::string(Tr(TextId::ReasonDiskError));
    case ERROR_TOO_MANY_OPEN_FILES:
      return std::string(Tr(TextId::ReasonTooManyOpen));
    case ERROR_FILE_TOO_LARGE:
      return std::string(Tr(TextId::ReasonFileTooLarge));
    case kDiskQuotaExceeded:
      return std::string(Tr(TextId::ReasonQuotaExceeded));
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::string(Tr(TextId::ReasonInUse));
    case ERROR_DELETE_PENDING:
      return std::string(Tr(TextId::ReasonDeletePending));
    default:
      return SystemText(static_cast<DWORD>(errorCode));
  }
}

void ClearLastError() {
  // LastErrorReason consults all three, so all are cleared: a stale _doserrno would win over a
  // fresh errno.
  errno = 0;
  _doserrno = 0;
  ::SetLastError(0);
}

std::string LastErrorReason(int fallback) {
  // Read before anything else can change them.
  const int error = errno;
  const unsigned long runtimeCode = _doserrno;
  const DWORD windowsCode = ::GetLastError();
  // The first nonzero code wins. With _doserrno 0, GetLastError 32 (a sharing violation) and errno
  // EACCES, the result is the in-use text, not the permission one.
  if (runtimeCode != 0) return WindowsReason(runtimeCode);
  if (windowsCode != 0) return WindowsReason(windowsCode);
  return SystemReason(error != 0 ? error : fallback);
}

#else

void ClearLastError() { errno = 0; }

// With errno still 0 and a fallback of EIO, as OpenAttempt::Make passes, the result is the disk
// error text.
std::string LastErrorReason(int fallback) {
  const int error = errno;
  return SystemReason(error != 0 ? error : fallback);
}

#endif

}  // namespace san8
