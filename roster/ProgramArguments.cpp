#include "ProgramArguments.h"

#include <utility>

#ifdef _WIN32
// shellapi.h needs windows.h before it.
#include <windows.h>

#include <shellapi.h>
#endif

namespace san8 {

#ifdef _WIN32

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
    if (size > 0) {
      ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
    }
    arg.resize(arg.size() - 1);  // the terminating zero
    args.push_back(std::move(arg));
  }
  ::LocalFree(wide);
  return args;
}

#else

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // Taken as they are: a name that is no UTF-8 still names its file.
  return std::vector<std::string>(argv + 1, argv + argc);
}

#endif

}  // namespace san8
