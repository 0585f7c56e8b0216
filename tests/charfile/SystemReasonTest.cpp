#include "SystemReason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include <stdlib.h>
#endif

#include "NativeFile.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

struct ReasonCase {
  int error;
  const char* text;
};

TEST(SystemReasonTest, CommonReasonsAreInChinese) {
  const ReasonCase cases[] = {
      {ENOSPC, "磁盘空间不足"},
      {EACCES, "没有权限"},
      {EPERM, "没有权限"},
      {EROFS, "文件系统是只读的"},
      {ENOENT, "文件或文件夹不存在"},
      {EIO, "读写磁盘时出错"},
      {EMFILE, "打开的文件太多"},
      {ENFILE, "打开的文件太多"},
      {EFBIG, "文件太大"},
#ifdef EDQUOT
      {EDQUOT, "超出磁盘配额"},
#endif
#ifdef ETXTBSY
      {ETXTBSY, "文件正被其他程序使用"},
#endif
      {EBUSY, "文件正被其他程序使用"},
      // A lease or a mandatory lock: what the retry rule waits for is said as in use too.
      {EWOULDBLOCK, "文件正被其他程序使用"},
      {EAGAIN, "文件正被其他程序使用"},
  };
  for (const ReasonCase& c : cases) EXPECT_EQ(SystemReason(c.error), c.text) << c.error;
}

TEST(SystemReasonTest, OtherReasonsKeepTheSystemsText) {
  EXPECT_EQ(SystemReason(EBADF), std::string(std::strerror(EBADF)));
  EXPECT_EQ(SystemReason(EXDEV), std::string(std::strerror(EXDEV)));
}

// The reason for a call that has just failed, whichever way the system reported it.
TEST(SystemReasonTest, LastErrorReasonTellsAboutTheCallThatJustFailed) {
  TempFolder folder;
  // A file that is missing does not open for reading.
  ClearLastError();
  EXPECT_EQ(NativeFile::OpenForReading(folder.path() / "missing.sav"), nullptr);
  EXPECT_EQ(LastErrorReason(EIO), "文件或文件夹不存在");

  // A call that set nothing gets the fallback.
  ClearLastError();
  EXPECT_EQ(LastErrorReason(ENOSPC), "磁盘空间不足");

  // An earlier failure does not leak into a later report.
  EXPECT_EQ(NativeFile::OpenForReading(folder.path() / "missing.sav"), nullptr);
  ClearLastError();
  errno = EBUSY;
  EXPECT_EQ(LastErrorReason(EIO), "文件正被其他程序使用");
}

#ifdef _WIN32

struct WindowsCase {
  DWORD code;
  const char* text;
};

TEST(SystemReasonTest, CommonWindowsReasonsAreInChinese) {
  const WindowsCase cases[] = {
      {ERROR_DISK_FULL, "磁盘空间不足"},
      {ERROR_HANDLE_DISK_FULL, "磁盘空间不足"},
      {ERROR_ACCESS_DENIED, "没有权限"},
      {ERROR_WRITE_PROTECT, "文件系统是只读的"},
      {ERROR_FILE_NOT_FOUND, "文件或文件夹不存在"},
      {ERROR_PATH_NOT_FOUND, "文件或文件夹不存在"},
      {ERROR_CRC, "读写磁盘时出错"},
      {ERROR_READ_FAULT, "读写磁盘时出错"},
      {ERROR_WRITE_FAULT, "读写磁盘时出错"},
      {ERROR_IO_DEVICE, "读写磁盘时出错"},
      {ERROR_TOO_MANY_OPEN_FILES, "打开的文件太多"},
      {ERROR_FILE_TOO_LARGE, "文件太大"},
      {1295, "超出磁盘配额"},  // ERROR_DISK_QUOTA_EXCEEDED
      {ERROR_SHARING_VIOLATION, "文件正被其他程序使用"},
      {ERROR_LOCK_VIOLATION, "文件正被其他程序使用"},
      {ERROR_DELETE_PENDING, "文件正在被删除"},
  };
  for (const WindowsCase& c : cases) EXPECT_EQ(WindowsReason(c.code), c.text) << c.code;
}

// The system's words for a code, read here into a buffer of its own and made UTF-8 by the
// standard library, a way apart from the one under test.
std::string SystemWords(DWORD code) {
  wchar_t text[512] = {};
  const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, 512, nullptr);
  std::wstring words(text, length);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r')) words.pop_back();
  const std::u8string utf8 = std::filesystem::path(words).u8string();
  return std::string(utf8.begin(), utf8.end());
}

TEST(SystemReasonTest, OtherWindowsReasonsAreTheSystemsOwnWordsInUtf8) {
  for (DWORD code : {ERROR_INVALID_NAME, ERROR_NOT_SAME_DEVICE, ERROR_DIR_NOT_EMPTY}) {
    const std::string reason = WindowsReason(code);
    EXPECT_FALSE(reason.empty()) << code;
    EXPECT_EQ(reason, SystemWords(code)) << code;
    // Windows ends its texts with a line end, which has no place inside our message.
    EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos) << code;
  }
}

TEST(SystemReasonTest, LastErrorReasonPrefersWindowsOwnCode) {
  struct Case {
    const char* what;
    int errnoValue;
    unsigned long runtimeCode;
    DWORD windowsCode;
    const char* text;
  };
  const Case cases[] = {
      // The C runtime maps a sharing violation to EACCES; the player learns the real reason.
      {"runtime code beside errno", EACCES, ERROR_SHARING_VIOLATION, 0, "文件正被其他程序使用"},
      {"a Windows call's code", 0, 0, ERROR_DISK_FULL, "磁盘空间不足"},
      {"runtime code before a later Windows code", EACCES, ERROR_WRITE_PROTECT, ERROR_DISK_FULL,
       "文件系统是只读的"},
      {"errno alone", ENOSPC, 0, 0, "磁盘空间不足"},
      {"nothing: the fallback", 0, 0, 0, "读写磁盘时出错"},
  };
  for (const Case& c : cases) {
    ClearLastError();
    errno = c.errnoValue;
    _doserrno = c.runtimeCode;
    ::SetLastError(c.windowsCode);
    EXPECT_EQ(LastErrorReason(EIO), c.text) << c.what;
  }
}

#endif

}  // namespace
}  // namespace san8::test
