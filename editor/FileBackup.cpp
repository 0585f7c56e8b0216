#include "FileBackup.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "CharacterFileAccess.h"
#include "FileError.h"
#include "NativeFile.h"
#include "SystemReason.h"
#include "Texts.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

// Moves the stream on by `count` bytes without writing them, in steps any `long` can hold.
bool SkipForward(std::FILE* stream, std::uint64_t count) {
  constexpr std::uint64_t kStep = 1u << 30;
  for (; count > 0; count -= std::min(count, kStep)) {
    if (std::fseek(stream, static_cast<long>(std::min(count, kStep)), SEEK_CUR) != 0) return false;
  }
  return true;
}

// Copies `from` into the new file `to`; on failure gives the reason and leaves no `to`. Runs of
// zero blocks are skipped rather than written, so a sparse file stays sparse in its copy.
bool CopyWhole(const fs::path& from, const fs::path& to, std::string& reason) {
  ClearLastError();
  std::FILE* in = NativeFile::OpenRegularForReading(from);
  if (in == nullptr) {
    reason = Tr(TextId::BackupUnreadable, {PathText(from), LastErrorReason(EIO)});
    return false;
  }
  ClearLastError();
  std::FILE* out = NativeFile::CreateNew(to);
  if (out == nullptr) {
    reason = LastErrorReason(EIO);
    std::fclose(in);
    return false;
  }

  bool ok = true;
  std::vector<char> buffer(64 * 1024);
  const std::vector<char> zeros(buffer.size(), 0);
  std::uint64_t zerosPending = 0;
  while (ok) {
    ClearLastError();
    std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    if (got < buffer.size() && std::ferror(in)) {
      reason = Tr(TextId::BackupUnreadable, {PathText(from), LastErrorReason(EIO)});
      ok = false;
      break;
    }
    const bool last = got < buffer.size();
    if (!last && std::memcmp(buffer.data(), zeros.data(), got) == 0) {
      zerosPending += got;
      continue;
    }
    // The copy ends in a written byte, so it has the full length without being cut to size.
    if (last && got == 0 && zerosPending > 0) {
      --zerosPending;
      buffer[0] = 0;
      got = 1;
    }
    ClearLastError();
    if (!SkipForward(out, zerosPending) ||
        (got > 0 && std::fwrite(buffer.data(), 1, got, out) != got)) {
      reason = LastErrorReason(EIO);
      ok = false;
      break;
    }
    zerosPending = 0;
    if (last) break;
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

// A name of its own for each copy while it is written, "<copy>.<process>-<n>.tmp": never one an
// earlier copy used, so neither the leftover of a copy cut off (which another program may still
// hold) nor anything someone put at such a name stands in the way or is written through.
fs::path TemporaryCopyName(const fs::path& copy) {
  static std::uint64_t made = 0;
  for (;;) {
    const std::string tail =
        "." + std::to_string(NativeFile::ProcessId()) + "-" + std::to_string(++made) + ".tmp";
    fs::path temporary = copy;
    temporary += std::u8string(tail.begin(), tail.end());
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(temporary, ec))) return temporary;
  }
}

}  // namespace

fs::path FileBackup::RealFile(const fs::path& file) {
  std::error_code ec;
  fs::path path = fs::absolute(file, ec);
  if (ec) return file;
  // A last link is followed by hand, as far as it leads: weakly_canonical leaves one that leads
  // to nothing as it is, and a file that is gone is made again where the link leads.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  const fs::path real = fs::weakly_canonical(path, ec);
  if (ec || real.empty()) return path;
  // No link on the way: the path as the player gave it, for the messages that name it.
  return real == fs::absolute(file, ec).lexically_normal() ? file : real;
}

fs::path FileBackup::BackupPath(const fs::path& file) {
  fs::path backup = RealFile(file);
  backup += ".bak";
  return backup;
}

void FileBackup::WriteCopy(const fs::path& file, const fs::path& copy) {
  const fs::path temporary = TemporaryCopyName(copy);
  std::string reason;
  if (!CopyWhole(file, temporary, reason)) Fail(copy, reason);
  ClearLastError();
  if (!NativeFile::Replace(temporary, copy)) {
    reason = LastErrorReason(EIO);
    NativeFile::RemoveName(temporary);
    Fail(copy, reason);
  }
  // The rename lives in the folder: until the folder is on the disk too, a power cut could keep
  // the save that follows and lose the copy.
  ClearLastError();
  if (!NativeFile::SyncFolder(FolderOf(copy))) {
    // The copy is there by now: the message must not say it could not be made.
    throw FileError(Tr(TextId::BackupNotOnDisk, {PathText(copy), LastErrorReason(EIO)}));
  }
}

fs::path FileBackup::FolderOf(const fs::path& path) {
  const fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

std::string FileBackup::NameTakenReason(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  switch (status.type()) {
    case fs::file_type::regular:
      return std::string(Tr(TextId::NameTakenByFile));
    case fs::file_type::directory:
      return std::string(Tr(TextId::NameTakenByFolder));
    case fs::file_type::symlink:
      return std::string(Tr(TextId::NameTakenByLink));
    case fs::file_type::fifo:
      return std::string(Tr(TextId::NameTakenByPipe));
    case fs::file_type::socket:
      return std::string(Tr(TextId::NameTakenBySocket));
    case fs::file_type::block:
    case fs::file_type::character:
      return std::string(Tr(TextId::NameTakenByDevice));
    default:
      return std::string(Tr(TextId::NameTaken));
  }
}

bool FileBackup::MakeIfMissing(const fs::path& file) {
  const fs::path backup = BackupPath(file);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(backup, ec))) {
    if (fs::is_regular_file(fs::status(backup, ec))) return false;
    // A folder or the like under that name is no backup, and nothing may be moved onto it.
    Fail(backup, NameTakenReason(backup));
  }
  WriteCopy(file, backup);
  return true;
}

std::optional<std::vector<std::uint8_t>> FileBackup::ReadWhole(const fs::path& path,
                                                               std::string& reason) {
  return Read(path, reason, static_cast<std::size_t>(kLargestWhole), true);
}

std::optional<std::vector<std::uint8_t>> FileBackup::ReadStart(const fs::path& path,
                                                               std::size_t count,
                                                               std::string& reason) {
  return Read(path, reason, count, false);
}

std::optional<std::vector<std::uint8_t>> FileBackup::Read(const fs::path& path, std::string& reason,
                                                          std::size_t most, bool wholeOnly) {
  ClearLastError();
  std::FILE* in = NativeFile::OpenRegularForReading(path);
  if (in == nullptr) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    reason = fs::exists(status) && !fs::is_regular_file(fs::status(path, ec))
                 ? std::string(Tr(TextId::NotARegularFile))
                 : LastErrorReason(EIO);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> buffer(64 * 1024);
  bool ok = true;
  while (ok) {
    ClearLastError();
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    if (got < buffer.size() && std::ferror(in)) {
      reason = LastErrorReason(EIO);
      ok = false;
    }
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
    if (bytes.size() > most) {
      if (!wholeOnly) {
        bytes.resize(most);
        break;
      }
      reason = Tr(TextId::FileTooLarge);
      ok = false;
    }
    if (got < buffer.size()) break;
  }
  std::fclose(in);
  if (!ok) return std::nullopt;
  return bytes;
}

void FileBackup::Fail(const fs::path& copy, const std::string& reason) {
  throw FileError(Tr(TextId::BackupFailed, {PathText(copy), reason}));
}

}  // namespace san8
