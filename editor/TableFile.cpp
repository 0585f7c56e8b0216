/*
 * Reads and writes a whole file through C streams and turns failures into a FileError that names
 * the path. Read measures the file first and counts again while reading, so the size limit holds
 * even when no size is known. Both methods take errno before fclose, which may change it.
 */
#include "TableFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "FileError.h"
#include "NativeFile.h"
#include "SystemReason.h"
#include "Texts.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

// An error of 0 means the C library left no reason, so EIO stands in and the message still has
// one.
[[noreturn]] void Fail(TextId what, const fs::path& path, int error) {
  throw FileError(Tr(what, {PathText(path), SystemReason(error != 0 ? error : EIO)}));
}

}  // namespace

std::string TableFile::Read(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) throw FileError(Tr(TextId::TableIsFolder, {PathText(path)}));
  errno = 0;
  std::FILE* in = NativeFile::OpenForReading(path);
  if (in == nullptr) Fail(TextId::TableNotRead, path, errno);
  const std::string limit = std::to_string(kMaxBytes / (1024 * 1024));
  // The size, when the file tells it.
  const auto tooBig = [&](std::optional<std::int64_t> size) {
    std::fclose(in);
    throw FileError(
        size ? Tr(TextId::TableTooBigSized, {PathText(path), std::to_string(*size), limit})
             : Tr(TextId::TableTooBig, {PathText(path), limit}));
  };
  std::int64_t size = -1;
  if (std::fseek(in, 0, SEEK_END) == 0) size = NativeFile::Position(in);
  if (size > static_cast<std::int64_t>(kMaxBytes)) {
    tooBig(size);
  }
  // A pipe tells no size, and a file may grow meanwhile: the reading stops past the limit too.
  std::rewind(in);
  std::string bytes;
  char buffer[64 * 1024];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    bytes.append(buffer, got);
    // tooBig closes the stream and throws, so the loop cannot go on after it; at most one buffer,
    // 64 KiB, is held past the limit.
    if (bytes.size() > kMaxBytes) tooBig(std::nullopt);
  }
  const bool failed = std::ferror(in) != 0;
  const int error = errno;
  std::fclose(in);
  if (failed) Fail(TextId::TableNotRead, path, error);
  return bytes;
}

void TableFile::Write(const fs::path& path, std::string_view bytes) {
  errno = 0;
  std::FILE* out = NativeFile::CreateForWriting(path);
  if (out == nullptr) Fail(TextId::TableNotWritten, path, errno);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // The calls stand left of && here and below, so they run even after a failed write and the
  // stream is closed in every case.
  ok = std::fflush(out) == 0 && ok;
  const int error = errno;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) Fail(TextId::TableNotWritten, path, error != 0 ? error : errno);
}

}  // namespace san8
