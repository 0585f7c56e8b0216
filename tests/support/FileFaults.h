#pragma once

#include <chrono>
#include <string>

#include "NativeFileFaults.h"
#include "SystemReason.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace san8::test {

// Locks and refusals made up for the file layer for one scope, and a short wait for locks so
// that a lock that never lets go is given up on quickly. Everything is back as it was after.
class FileFaults {
 public:
  static constexpr std::chrono::milliseconds kWait{400};

  FileFaults() { NativeFileFaults::SetLockWait(kWait); }
  ~FileFaults() {
    for (NativeFile::Call call : {NativeFile::Call::OpenGameFile, NativeFile::Call::CreateNew,
                                  NativeFile::Call::Replace, NativeFile::Call::RemoveName}) {
      NativeFileFaults::FailNextCalls(call, 0, 0);
    }
    NativeFileFaults::SetLockWait(NativeFile::kLockWait);
  }
  FileFaults(const FileFaults&) = delete;
  FileFaults& operator=(const FileFaults&) = delete;

  // The next `times` calls of `call` fail with `error`.
  void Fail(NativeFile::Call call, int times, int error) {
    NativeFileFaults::FailNextCalls(call, times, error);
  }
  // More failures than the wait lasts.
  static constexpr int kForever = 1000;

  // A lock another program holds for a moment, as the system reports it.
#ifdef _WIN32
  static constexpr int kLock = ERROR_SHARING_VIOLATION;
  // A failure no waiting mends.
  static constexpr int kRefusal = ERROR_DISK_FULL;
#else
  static constexpr int kLock = EWOULDBLOCK;
  static constexpr int kRefusal = ENOSPC;
#endif

  // What the player reads for `error`.
  static std::string Reason(int error) {
#ifdef _WIN32
    return WindowsReason(static_cast<unsigned long>(error));
#else
    return SystemReason(error);
#endif
  }
};

}  // namespace san8::test
