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
  ClearLastError();
  std::FILE* in = NativeFile::OpenForReading(from);
  if (in == nullptr) {
    reason = "无法读取 " + PathText(from) + "：" + LastErrorReason(EIO);
    return false;
  }
  ClearLastError();
  std::FILE* out = NativeFile::CreateForWriting(to);
  if (out == nullptr) {
    reason = LastErrorReason(EIO);
    std::fclose(in);
    return false;
  }

  bool ok = true;
  std::vector<char> buffer(64 * 1024);
  while (ok) {
    ClearLastError();
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    if (got < buffer.size() && std::ferror(in)) {
      reason = "无法读取 " + PathText(from) + "：" + LastErrorReason(EIO);
      ok = false;
      break;
    }
    ClearLastError();
    if (got > 0 && std::fwrite(buffer.data(), 1, got, out) != got) {
      reason = LastErrorReason(EIO);
      ok = false;
      break;
    }
    if (got < buffer.size()) break;
  }
  ClearLastError();
  if (ok && (std::fflush(out) != 0 || !NativeFile::SyncToDisk(out))) {
    reason = LastErrorReason(EIO);
    ok = false;
  }
  std::fclose(in);
  ClearLastError();
  if (std::fclose(out) != 0 && ok) {
    reason = LastErrorReason(EIO);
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
  ClearLastError();
  if (!NativeFile::Replace(temporary, backup)) {
    reason = LastErrorReason(EIO);
    std::error_code ignored;
    fs::remove(temporary, ignored);
    Fail(backup, reason);
  }
  return true;
}

}  // namespace san8
