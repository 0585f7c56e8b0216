/*
 * Hides where Wine, Windows and POSIX systems differ: how Wine is told apart, how an open file is
 * swapped for a copy, and how a check runs without root's rights.
 */
#include "HostSystem.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#endif

namespace san8::test {

namespace fs = std::filesystem;

bool HostSystem::IsWine() {
#ifdef _WIN32
  // Wine's ntdll has a function of its own that Windows' lacks.
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

void HostSystem::ReplaceByACopy(const fs::path& file, const fs::path& aside) {
#ifdef _WIN32
  fs::rename(file, aside);
  fs::copy_file(aside, file);
#else
  // The rename puts the copy over the name in one step; whoever has the old file open keeps it.
  fs::copy_file(file, aside);
  fs::rename(aside, file);
#endif
}

#ifndef _WIN32
bool HostSystem::AsOrdinaryUser(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const uid_t nobody = 65534;
    // The group goes first: once the user is no longer root, setgid would be refused. Exit code 2
    // reads as false below, as does a child killed by a signal.
    if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void HostSystem::OpenToOthers(const fs::path& folder) {
  fs::permissions(folder, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
}
#endif

}  // namespace san8::test
