#include "ProgramFile.h"

#include <windows.h>

#include <string>

namespace san8 {

std::optional<std::filesystem::path> RunningProgramFile() {
  std::wstring exe(MAX_PATH, L'\0');
  DWORD length = 0;
  // A path longer than the buffer comes back cut off: try again with more room.
  while ((length = ::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()))) ==
             exe.size() &&
         exe.size() < 32768) {
    exe.resize(exe.size() * 2);
  }
  if (length == 0 || length >= exe.size()) return std::nullopt;
  exe.resize(length);
  return std::filesystem::path(exe);
}

std::FILE* OpenForReading(const std::filesystem::path& path) {
  return _wfopen(path.c_str(), L"rb");
}

}  // namespace san8
