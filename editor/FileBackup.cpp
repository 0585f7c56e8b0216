#include "FileBackup.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "FileError.h"
#include "NativeFile.h"
#include "SystemReason.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& backup, const std::string& reason) {
  throw FileError("无法创建备份文件 " + PathText(backup) + "（" + reason +
                  "），保存已取消，文件没有改动");
}

// Copies `from` into the new file `to`; on failure gives the reason and leaves no `to`.
bool CopyWhole(const fs::path& from, const fs::path& to, std::string& reason) {
  std::FILE* in = NativeFile::OpenForReading(from);
  if (in == nullptr) {
    reason = "无法读取 " + PathText(from) + "：" + SystemReason(errno);
    return false;
  }
  std::FILE* out = NativeFile::CreateForWriting(to);
  if (out == nullptr) {
    reason = SystemReason(errno);
    std::fclose(in);
    return false;
  }

  bool ok = true;
  std::vector<char> buffer(64 * 1024);
  while (ok) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    if (got < buffer.size() && std::ferror(in)) {
      reason = "无法读取 " + PathText(from) + "：" + SystemReason(errno);
      ok = false;
      break;
    }
    if (got > 0 && std::fwrite(buffer.data(), 1, got, out) != got) {
      reason = SystemReason(errno);
      ok = false;
      break;
    }
    if (got < buffer.size()) break;
  }
  if (ok && (std::fflush(out) != 0 || !NativeFile::SyncToDisk(out))) {
    reason = SystemReason(errno);
    ok = false;
  }
  std::fclose(in);
  if (std::fclose(out) != 0 && ok) {
    reason = SystemReason(errno);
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
    Fail(backup, SystemReason(ec.value()));
  }
  return true;
}

}  // namespace san8
