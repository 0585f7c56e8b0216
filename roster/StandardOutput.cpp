#include "StandardOutput.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#else
#include <csignal>
#endif

namespace san8 {

void UseBinaryStandardOutput() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
#endif
}

void KeepRunningWhenOutputCloses() {
#ifndef _WIN32
  // A write to a closed pipe then fails like any other write, which the program tells, instead
  // of ending the process between two saves.
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace san8
