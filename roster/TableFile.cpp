/*
 * Moves a roster table between disk and memory in one piece, through C streams that each method
 * opens and closes itself. A failed system call leaves its reason in errno, which is cleared
 * beforehand and goes into the FileError.
 */
#include "TableFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

#include "FileError.h"
#include "NativeFile.h"
#include "SystemReason.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const char* what, const fs::path& path, int error) {
  // An errno still 0 means the failed call gave no reason; EIO stands in, so the message never
  // reports success as the cause.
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
  // Closes the stream before throwing, as nothing else would.
  const auto tooBig = [&](const std::string& size) {
    std::fclose(in);
    throw FileError("表格文件 " + PathText(path) + size + "超过 " +
                    std::to_string(kMaxBytes / (1024 * 1024)) +
                    " MiB，不像是人物表格（128 个人物的表格只有几十 KiB），没有读取");
  };
  // Stays -1 when seeking fails, which passes the check below.
  std::int64_t size = -1;
  if (std::fseek(in, 0, SEEK_END) == 0) size = NativeFile::Position(in);
  if (size > static_cast<std::int64_t>(kMaxBytes)) {
    tooBig(" 有 " + std::to_string(size) + " 字节，");
  }
  // A pipe tells no size, and a file may grow meanwhile: the reading stops past the limit too.
  std::rewind(in);
  std::string bytes;
  char buffer[64 * 1024];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    bytes.append(buffer, got);
    // Checked after every piece, so at most 64 KiB is held beyond the limit.
    if (bytes.size() > kMaxBytes) tooBig(" ");
  }
  const bool failed = std::ferror(in) != 0;
  // Taken before fclose, which may change errno.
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
  // The call stands before `&& ok` so that it runs even after a short write.
  ok = std::fflush(out) == 0 && ok;
  const int error = errno;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) Fail("无法写入表格文件", path, error != 0 ? error : errno);
}

}  // namespace san8
