#pragma once

#include <string>

namespace san8 {

// The system's reason for a failed file operation, as the player reads it inside our messages:
// the common cases in Chinese, any other in the system's own words. Every message that carries
// a reason gets it from here.
std::string SystemReason(int errnoValue);

#ifdef _WIN32
// The same for a Windows error code (GetLastError): the common cases in Chinese, any other in
// the system's own words, in the language Windows is set to.
std::string WindowsReason(unsigned long errorCode);
#endif

// Forgets any earlier failure, so that LastErrorReason tells about the next call only. Call it
// right before a call whose failure is reported.
void ClearLastError();

// The reason for the call that has just failed. Windows: the system's own error code, as the C
// runtime keeps it beside errno (_doserrno) or as a Windows call left it (GetLastError), else
// errno. Elsewhere errno. `fallback` is the errno value used when the call set none.
std::string LastErrorReason(int fallback);

}  // namespace san8
