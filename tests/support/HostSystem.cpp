#include "HostSystem.h"

#ifdef _WIN32
#include <windows.h>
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
  fs::copy_file(file, aside);
  fs::rename(aside, file);
#endif
}

}  // namespace san8::test
