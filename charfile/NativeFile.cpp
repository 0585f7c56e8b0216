/*
 * Keeps the made-up failures and the lock wait in the `locks` globals, where RetryWhileLocked
 * picks them up.
 */
#include "NativeFile.h"

#include "LockRetry.h"

namespace san8 {

void NativeFile::FailNextCalls(Call call, int times, int error) {
  locks::faults[static_cast<std::size_t>(call)] = {times, error};
}

int NativeFile::FailuresLeft(Call call) {
  return locks::faults[static_cast<std::size_t>(call)].times;
}

// RetryWhileLocked reads this once, on entry, so a retry already running keeps its deadline.
void NativeFile::SetLockWait(std::chrono::milliseconds wait) { locks::wait = wait; }

}  // namespace san8
