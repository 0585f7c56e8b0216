#include "FileBackup.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "FileError.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

[[noreturn]] void Fail(const fs::path& backup, const std::string& reason) {
  throw FileError("无法创建备份文件 " + PathText(backup) + "（" + reason +
                  "），保存已取消，文件没有改动");
}

std::FILE* OpenStream(const fs::path& path, bool write) {
#ifdef _WIN32
  return ::_wfopen(path.c_str(), write ? L"wb" : L"rb");
#else
  return std::fopen(path.c_str(), write ? "wb" : "rb");
#endif
}

// Hands the written bytes to the storage device, so a crash right after the rename cannot
// leave an empty backup behind.
bool SyncToDisk(std::FILE* stream) {
#ifdef _WIN32
  return ::_commit(::_fileno(stream)) == 0;
#else
  return ::fsync(::fileno(stream)) == 0;
#endif
}

// Copies `from` into the new file `to`; on failure gives the reason and leaves no `to`.
bool CopyWhole(const fs::path& from, const fs::path& to, std::string& reason) {
  std::FILE* in = OpenStream(from, false);
  if (in == nullptr) {
    reason = "无法读取 " + PathText(from) + "：" + Reason(errno);
    return false;
  }
  std::FILE* out = OpenStream(to, true);
  if (out == nullptr) {
    reason = Reason(errno);
    std::fclose(in);
    return false;
  }

  bool ok = true;
  std::vector<char> buffer(64 * 1024);
  while (ok) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    if (got < buffer.size() && std::ferror(in)) {
      reason = "无法读取 " + PathText(from) + "：" + Reason(errno);
      ok = false;
      break;
    }
    if (got > 0 && std::fwrite(buffer.data(), 1, got, out) != got) {
      reason = Reason(errno);
      ok = false;
      break;
    }
    if (got < buffer.size()) break;
  }
  if (ok && (std::fflush(out) != 0 || !SyncToDisk(out))) {
    reason = Reason(errno);
    ok = false;
  }
  std::fclose(in);
  if (std::fclose(out) != 0 && ok) {
    reason = Reason(errno);
    ok = false;
  }
  if (!ok) {
    std::error_code ignored;
    fs::remove(to, ignored);
  }
  return ok;
}

}  // namespace

fs::path FileBackup::BackupPath(const fs::path& file) {
  fs::path backup = file;
  backup += ".bak";
  return backup;
}

fs::path FileBackup::TemporaryPath(const fs::path& file) {
  fs::path temporary = BackupPath(file);
  temporary += ".tmp";
  return temporary;
}

bool FileBackup::MakeIfMissing(const fs::path& file) {
  const fs::path backup = BackupPath(file);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(backup, ec))) {
    if (fs::is_regular_file(fs::status(backup, ec))) return false;
    // A folder or the like under that name is no backup, and nothing may be moved onto it.
    Fail(backup, "该名称已被文件夹或其他非普通文件占用");
  }

  const fs::path temporary = TemporaryPath(file);
  std::string reason;
  if (!CopyWhole(file, temporary, reason)) Fail(backup, reason);
  fs::rename(temporary, backup, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    Fail(backup, ec.message());
  }
  return true;
}

}  // namespace san8
