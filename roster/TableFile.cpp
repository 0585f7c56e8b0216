#include "TableFile.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "FileError.h"
#include "NativeFile.h"
#include "SystemReason.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const char* what, const fs::path& path, int error) {
  throw FileError(std::string(what) + " " + PathText(path) + "：" +
                  SystemReason(error != 0 ? error : EIO));
}

}  // namespace

std::string TableFile::Read(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) throw FileError(PathText(path) + " 是文件夹，不是表格文件");
  errno = 0;
  std::FILE* in = NativeFile::OpenForReading(path);
  if (in == nullptr) Fail("无法读取表格文件", path, errno);
  std::string bytes;
  char buffer[64 * 1024];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
  const bool failed = std::ferror(in) != 0;
  const int error = errno;
  std::fclose(in);
  if (failed) Fail("无法读取表格文件", path, error);
  return bytes;
}

void TableFile::Write(const fs::path& path, std::string_view bytes) {
  errno = 0;
  std::FILE* out = NativeFile::CreateForWriting(path);
  if (out == nullptr) Fail("无法写入表格文件", path, errno);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  ok = std::fflush(out) == 0 && ok;
  const int error = errno;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) Fail("无法写入表格文件", path, error != 0 ? error : errno);
}

}  // namespace san8
