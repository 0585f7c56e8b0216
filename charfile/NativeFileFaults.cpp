/*
 * Sets and reads the `locks` globals that steer RetryWhileLocked, whichever platform half calls
 * it.
 */
#include "NativeFileFaults.h"

#include "LockRetry.h"

namespace san8 {

// Replaces what was left for `call`; each attempt, retries included, uses up one failure.
void NativeFileFaults::FailNextCalls(NativeFile::Call call, int times, int error) {
  locks::faults[static_cast<std::size_t>(call)] = {times, error};
}

int NativeFileFaults::FailuresLeft(NativeFile::Call call) {
  return locks::faults[static_cast<std::size_t>(call)].times;
}

void NativeFileFaults::SetLockWait(std::chrono::milliseconds wait) { locks::wait = wait; }

}  // namespace san8
