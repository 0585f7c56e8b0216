#include "VirtualStore.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace san8 {

namespace {

// Lower case with backslashes, for comparing Windows paths.
std::string Folded(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return path;
}

std::string WithoutTrailingSlash(std::string path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

#ifdef _WIN32
std::optional<std::string> ProcessVariable(const std::string& name) {
  const std::wstring wide(name.begin(), name.end());  // the names are ASCII
  const DWORD size = ::GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(wide.c_str(), value.data(), size);
  value.resize(length);
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, value.c_str(), static_cast<int>(length),
                                          nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) {
    ::WideCharToMultiByte(CP_UTF8, 0, value.c_str(), static_cast<int>(length), utf8.data(), bytes,
                          nullptr, nullptr);
  }
  return utf8;
}
#endif

}  // namespace

VirtualStore::VirtualStore(const Lookup& lookup) {
  // The folders Windows redirects: both program folders of a 64-bit system, and the Windows
  // folder under either of its names.
  for (const char* name :
       {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "SystemRoot", "windir"}) {
    if (const std::optional<std::string> value = lookup(name)) {
      const std::string root = Folded(WithoutTrailingSlash(*value));
      // A drive alone ("C:") would take in the whole drive.
      if (root.size() > 3) roots_.push_back(root);
    }
  }
  if (const std::optional<std::string> value = lookup("LOCALAPPDATA")) {
    localAppData_ = WithoutTrailingSlash(*value);
  }
}

VirtualStore VirtualStore::OfThisProcess() {
#ifdef _WIN32
  return VirtualStore(ProcessVariable);
#else
  return VirtualStore([](const std::string&) { return std::optional<std::string>(); });
#endif
}

bool VirtualStore::Protects(const std::string& windowsPath) const {
  const std::string path = Folded(windowsPath);
  for (const std::string& root : roots_) {
    if (path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '\\') {
      return true;
    }
  }
  return false;
}

std::string VirtualStore::CopyOf(const std::string& windowsPath) const {
  if (localAppData_.empty() || !Protects(windowsPath)) return {};
  // Only a path with a drive letter can be under a protected root.
  std::string rest = windowsPath.substr(2);
  for (char& c : rest) {
    if (c == '/') c = '\\';
  }
  return localAppData_ + "\\VirtualStore" + rest;
}

}  // namespace san8
