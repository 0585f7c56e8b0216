#include "StandardOutput.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string_view>

#include "Utf16StreamBuffer.h"
#else
#include <csignal>
#endif

namespace san8 {

#ifdef _WIN32

namespace {

// Writes all of `text` into the console `handle`.
bool WriteToConsole(HANDLE handle, std::u16string_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    // The console takes at most a few thousand characters at a time on older systems.
    const auto count = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
    if (!::WriteConsoleW(handle, text.data(), count, &written, nullptr) || written == 0) {
      return false;
    }
    text.remove_prefix(written);
  }
  return true;
}

void IntoConsole(DWORD which, std::ostream& stream) {
  HANDLE handle = ::GetStdHandle(which);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) {
    return;
  }
  stream.flush();
  // Kept to the end of the program: the streams are flushed after every destructor has run.
  auto* buffer = new Utf16StreamBuffer(
      [handle](std::u16string_view text) { return WriteToConsole(handle, text); });
  stream.rdbuf(buffer);
}

}  // namespace

void SetUpStandardOutput() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  IntoConsole(STD_OUTPUT_HANDLE, std::cout);
  IntoConsole(STD_ERROR_HANDLE, std::cerr);
}

void KeepRunningWhenOutputCloses() {}

#else

void SetUpStandardOutput() {}

void KeepRunningWhenOutputCloses() {
  // A write to a closed pipe then fails like any other write, which the program tells, instead
  // of ending the process between two saves.
  std::signal(SIGPIPE, SIG_IGN);
}

#endif

}  // namespace san8
