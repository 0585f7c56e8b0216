#include "HostSystem.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace san8::test {

bool HostSystem::IsWine() {
#ifdef _WIN32
  // Wine's ntdll has a function of its own that Windows' lacks.
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

}  // namespace san8::test
