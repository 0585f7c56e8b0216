#pragma once

#include <chrono>

#include "NativeFile.h"

namespace san8 {

// The test seam of NativeFile's locks that pass, apart from the header every caller includes:
// failures made up before the system is asked, and the wait for a lock.
class NativeFileFaults {
 public:
  // The next `times` calls of `call` fail with `error` (a Windows error code on Windows, an
  // errno value elsewhere) before the system is asked, as a lock would make them.
  static void FailNextCalls(NativeFile::Call call, int times, int error);
  // How many of those failures are still to come.
  static int FailuresLeft(NativeFile::Call call);
  // How long a lock is waited for (NativeFile::kLockWait unless set); 0 ms tries once.
  static void SetLockWait(std::chrono::milliseconds wait);
};

}  // namespace san8
