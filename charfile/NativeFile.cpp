#include "NativeFile.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>

#include <system_error>
#else
#include <dirent.h>
#include <unistd.h>

#include <cstring>
#endif

namespace san8 {

std::FILE* NativeFile::OpenForReading(const std::filesystem::path& path) {
#ifdef _WIN32
  return ::_wfopen(path.c_str(), L"rb");
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

std::FILE* NativeFile::CreateForWriting(const std::filesystem::path& path) {
#ifdef _WIN32
  return ::_wfopen(path.c_str(), L"wb");
#else
  return std::fopen(path.c_str(), "wb");
#endif
}

bool NativeFile::SyncToDisk(std::FILE* stream) {
#ifdef _WIN32
  return ::_commit(::_fileno(stream)) == 0;
#else
  return ::fsync(::fileno(stream)) == 0;
#endif
}

std::optional<std::vector<std::string>> NativeFile::ListFolder(
    const std::filesystem::path& folder) {
  std::vector<std::string> names;
#ifdef _WIN32
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  for (const std::filesystem::directory_iterator end; !error && entries != end;
       entries.increment(error)) {
    names.push_back(entries->path().filename().string());
  }
  if (error) {
    errno = error == std::errc::no_such_file_or_directory ? ENOENT
            : error == std::errc::not_a_directory         ? ENOTDIR
                                                          : EACCES;
    return std::nullopt;
  }
#else
  // Straight to the system: a lookup lists many folders, and every call counts.
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return std::nullopt;
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
    errno = 0;
  }
  const int error = errno;
  ::closedir(dir);
  if (error != 0) {
    errno = error;
    return std::nullopt;
  }
#endif
  return names;
}

}  // namespace san8
