#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>

#include "NativeFile.h"

// The rule for locks that pass, shared by NativeFile's halves for Windows and POSIX; each half
// says what a failure and a passing lock are on its system.
namespace san8::locks {

// The platform's last error, as the fault seam sets it and LastErrorReason reads it.
int LastFailure();
void SetLastFailure(int error);
// Whether the last failure on `path` (and `other`, for a rename) is a lock that passes.
bool LockPasses(const std::filesystem::path& path, const std::filesystem::path& other);
void WaitAMoment();

// The failures NativeFileFaults::FailNextCalls asks for, per call, and how long a lock is waited for.
struct Fault {
  int times = 0;
  int error = 0;
};
inline std::array<Fault, 4> faults;
inline std::chrono::milliseconds wait = NativeFile::kLockWait;

// Runs `attempt` until it gives something other than `failed`, or the failure is no passing
// lock, or the wait is over; the last error is then the last attempt's.
template <typename Result, typename Attempt>
Result RetryWhileLocked(NativeFile::Call call, const std::filesystem::path& path,
                        const std::filesystem::path& other, Result failed, Attempt attempt) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    Result result = failed;
    Fault& fault = faults[static_cast<std::size_t>(call)];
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

}  // namespace san8::locks
