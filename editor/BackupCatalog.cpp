#include "BackupCatalog.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "CharacterFileAccess.h"
#include "FileBackup.h"
#include "FileError.h"
#include "NameText.h"
#include "RecordCodec.h"
#include "SessionBackups.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The record at `slot` of `bytes`, zeros for what the file lacks.
CharacterRecord RecordAt(const Bytes& bytes, std::int32_t slot) {
  CharacterRecord record{};
  const auto start = static_cast<std::size_t>(layout::SlotOffset(slot));
  if (start < bytes.size()) {
    const std::size_t count = std::min(record.size(), bytes.size() - start);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), count, record.begin());
  }
  return record;
}

std::string NameOf(const CharacterRecord& record, std::int32_t slot) {
  const std::string name = NameText::Show(RecordFullName(record));
  return name.empty() ? "位置 " + std::to_string(slot) + " 的人物" : name;
}

void Compare(const Bytes& now, const Bytes& copy, BackupEntry& entry) {
  for (std::int32_t slot = 0; slot < layout::kSlotCount; ++slot) {
    const CharacterRecord a = RecordAt(now, slot);
    const CharacterRecord b = RecordAt(copy, slot);
    if (a == b) continue;
    // Named as the file has the character now; as the copy had it when the slot is empty now.
    if (!IsEmptyRecord(a)) {
      entry.differing.push_back(NameOf(a, slot));
    } else if (!IsEmptyRecord(b)) {
      entry.differing.push_back(NameOf(b, slot));
    } else {
      entry.otherBytesDiffer = true;
    }
  }
  const auto slotsEnd = static_cast<std::size_t>(layout::kSlotAreaEnd);
  const auto header = static_cast<std::size_t>(layout::kHeaderSize);
  const auto differ = [&](std::size_t from, std::size_t to) {
    to = std::min(to, now.size());
    return from < to && !std::equal(now.begin() + static_cast<std::ptrdiff_t>(from),
                                    now.begin() + static_cast<std::ptrdiff_t>(to),
                                    copy.begin() + static_cast<std::ptrdiff_t>(from));
  };
  if (differ(0, header) || differ(slotsEnd, now.size())) entry.otherBytesDiffer = true;
}

std::optional<std::tm> LocalTimeOf(const fs::path& path) {
  std::error_code ec;
  const fs::file_time_type written = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  const std::time_t time = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(
          std::chrono::file_clock::to_sys(written)));
  std::tm local{};
#ifdef _WIN32
  if (::localtime_s(&local, &time) != 0) return std::nullopt;
#else
  if (::localtime_r(&time, &local) == nullptr) return std::nullopt;
#endif
  return local;
}

BackupEntry Entry(const fs::path& path, const Bytes& now) {
  BackupEntry entry;
  entry.path = path;
  std::string reason;
  const std::optional<Bytes> copy = FileBackup::ReadWhole(path, reason);
  if (!copy) {
    entry.refusal = "无法读取（" + reason + "）";
  } else if (copy->size() != now.size()) {
    entry.refusal = "大小与当前文件不同（" + std::to_string(copy->size()) + " 字节，当前文件 " +
                    std::to_string(now.size()) + " 字节），不是这个存档的备份";
  } else {
    Compare(now, *copy, entry);
  }
  return entry;
}

}  // namespace

std::vector<BackupEntry> BackupCatalog::List(const fs::path& file) {
  std::string reason;
  const std::optional<Bytes> now = FileBackup::ReadWhole(file, reason);
  if (!now) throw FileError("无法读取存档 " + PathText(file) + "：" + reason);

  std::vector<BackupEntry> entries;
  std::vector<fs::path> copies = SessionBackups::Copies(file);
  for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
    BackupEntry entry = Entry(*it, *now);
    entry.made = SessionBackups::MadeAt(file, *it);
    entries.push_back(std::move(entry));
  }
  const fs::path bak = FileBackup::BackupPath(file);
  std::error_code ec;
  if (fs::is_regular_file(fs::symlink_status(bak, ec))) {
    BackupEntry entry = Entry(bak, *now);
    entry.oldest = true;
    entry.made = LocalTimeOf(bak);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string BackupCatalog::DifferenceText(const BackupEntry& entry) {
  if (!entry.refusal.empty()) return entry.refusal;
  if (entry.differing.empty()) {
    return entry.otherBytesDiffer ? "人物相同，文件的其他部分不同" : "与当前文件相同";
  }
  std::string names;
  for (const std::string& name : entry.differing) names += (names.empty() ? "" : "、") + name;
  return std::to_string(entry.differing.size()) + " 人不同：" + names;
}

std::string BackupCatalog::TimeText(const BackupEntry& entry) {
  if (!entry.made) return "（时间不明）";
  std::tm made = *entry.made;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", made.tm_year + 1900,
                made.tm_mon + 1, made.tm_mday, made.tm_hour, made.tm_min, made.tm_sec);
  return text;
}

}  // namespace san8
