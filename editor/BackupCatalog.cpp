/*
 * Describes the backups of a character file by comparing each with the file as it is now. FileNow
 * takes the file's state once per call, then Entry reads a copy whole, refuses one that is
 * unreadable or shorter than the slot area, counts its characters and has Compare fill in the
 * differences. List and Describe add when the copy was made and whether it is the oldest; the
 * remaining methods judge or word a finished entry.
 */
#include "BackupCatalog.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "CharacterFileAccess.h"
#include "FileBackup.h"
#include "FileComparison.h"
#include "FileError.h"
#include "LocalTime.h"
#include "NameText.h"
#include "NativeFile.h"
#include "RecordCodec.h"
#include "SessionBackups.h"
#include "Texts.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The characters that would come back: whole slots that are not empty.
int CharacterCount(const Bytes& bytes) {
  int count = 0;
  for (std::int32_t slot = 0; slot < layout::kSlotCount; ++slot) {
    // The bounds test comes first, so RecordAt is asked only for slots that end within the bytes;
    // a slot cut off by the end is not counted.
    if (static_cast<std::size_t>(layout::SlotOffset(slot) + layout::kSlotSize) <= bytes.size() &&
        !IsEmptyRecord(FileComparison::RecordAt(bytes, slot))) {
      ++count;
    }
  }
  return count;
}

// False when either side ends before `to`, so the iterators stay inside both buffers.
bool SameRange(const Bytes& a, const Bytes& b, std::size_t from, std::size_t to) {
  return to <= a.size() && to <= b.size() &&
         std::equal(a.begin() + static_cast<std::ptrdiff_t>(from),
                    a.begin() + static_cast<std::ptrdiff_t>(to),
                    b.begin() + static_cast<std::ptrdiff_t>(from));
}

// Needs entry.fileSize set beforehand, because FileDamaged reads it. For a missing or short file
// it stops after the header test and adds no differences, since there are no whole slots to set
// against the copy's.
void Compare(const Bytes& now, std::uintmax_t nowSize, const Bytes& copy, BackupEntry& entry) {
  const auto header = static_cast<std::size_t>(layout::kHeaderSize);
  // A file cut short still has its header to go by.
  entry.headerDiffers = now.size() >= header && !SameRange(now, copy, 0, header);
  if (BackupCatalog::FileDamaged(entry)) return;
  entry.differences = FileComparison::Between(now, copy);
  for (const CharacterDifference& difference : entry.differences) {
    entry.differing.push_back(difference.name);
  }
  // A changed header counts here too, so DifferenceText cannot add the "same" text after its note
  // about the header.
  if (entry.headerDiffers || nowSize != copy.size() || FileComparison::OutsideDiffers(now, copy)) {
    entry.otherBytesDiffer = true;
  }
}

// The file now, as far as a comparison needs it: its size, and its bytes, or for a file grown
// past what is read whole the header and the characters only (no copy is that large, so the
// rest differs anyway).
struct Now {
  Bytes bytes;
  std::uintmax_t size = 0;
};

// The file now; nothing when it is gone. Throws when it is there but unreadable.
std::optional<Now> FileNow(const fs::path& file) {
  std::error_code ec;
  if (fs::status(file, ec).type() == fs::file_type::not_found) return std::nullopt;
  std::string reason;
  const std::uintmax_t size = fs::file_size(file, ec);
  // When file_size fails it returns the largest value of its type, so `ec` is tested first;
  // without that, a failed query would pass for a huge file and only its start would be read.
  std::optional<Bytes> bytes =
      !ec && size > static_cast<std::uintmax_t>(kLargestWhole)
          ? FileBackup::ReadStart(file, static_cast<std::size_t>(layout::kSlotAreaEnd), reason)
          : FileBackup::ReadWhole(file, reason);
  if (!bytes) throw FileError(Tr(TextId::CatalogUnreadableFile, {PathText(file), reason}));
  // The file may grow between the size query and the read, so the larger figure wins: 100 queried
  // and 120 read gives 120. After ReadStart the queried size stands, as the bytes are only the
  // beginning.
  const std::uintmax_t length = ec ? bytes->size() : std::max<std::uintmax_t>(size, bytes->size());
  return Now{std::move(*bytes), length};
}

BackupEntry Entry(const fs::path& path, const std::optional<Now>& now) {
  BackupEntry entry;
  entry.path = path;
  if (now) entry.fileSize = now->size;
  std::string reason;
  const std::optional<Bytes> copy = FileBackup::ReadWhole(path, reason);
  if (!copy) {
    entry.refusal = Tr(TextId::CatalogUnreadable, {reason});
    return entry;
  }
  entry.size = copy->size();
  if (copy->size() < static_cast<std::size_t>(layout::kSlotAreaEnd)) {
    entry.refusal = Tr(TextId::CatalogTooShort,
                       {std::to_string(copy->size()), std::to_string(layout::kSlotAreaEnd)});
    return entry;
  }
  entry.characters = CharacterCount(*copy);
  if (now) {
    Compare(now->bytes, now->size, *copy, entry);
  } else {
    Compare({}, 0, *copy, entry);
  }
  return entry;
}

}  // namespace

std::vector<BackupEntry> BackupCatalog::List(const fs::path& file) {
  const std::optional<Now> now = FileNow(file);
  std::vector<BackupEntry> entries;
  std::vector<fs::path> copies = SessionBackups::Copies(file);
  for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
    BackupEntry entry = Entry(*it, now);
    entry.made = SessionBackups::MadeAt(file, *it);
    entries.push_back(std::move(entry));
  }
  const fs::path bak = FileBackup::BackupPath(file);
  // symlink_status does not follow links, so a link at the backup's path is not listed.
  std::error_code ec;
  // A second name of the file itself is no backup of it.
  if (fs::is_regular_file(fs::symlink_status(bak, ec)) && !NativeFile::SameFile(bak, file)) {
    BackupEntry entry = Entry(bak, now);
    entry.oldest = true;
    entry.made = LocalTime::WrittenAt(bak);
    entries.push_back(std::move(entry));
  }
  return entries;
}

BackupEntry BackupCatalog::Describe(const fs::path& file, const fs::path& copy) {
  BackupEntry entry = Entry(copy, FileNow(file));
  // Set after Entry, so it replaces any refusal the copy got there.
  if (NativeFile::SameFile(copy, file)) entry.refusal = Tr(TextId::CatalogIsTheFile);
  entry.oldest = NativeFile::SameFile(copy, FileBackup::BackupPath(file));
  entry.made = SessionBackups::MadeAt(file, copy);
  if (!entry.made) entry.made = LocalTime::WrittenAt(copy);
  return entry;
}

bool BackupCatalog::FileDamaged(const BackupEntry& entry) {
  // A missing file counts as damaged, as does one a byte short of the slot area's end; exactly
  // that length passes.
  return !entry.fileSize || *entry.fileSize < static_cast<std::uintmax_t>(layout::kSlotAreaEnd);
}

bool BackupCatalog::Doubtful(const BackupEntry& entry) {
  return entry.refusal.empty() && (entry.characters == 0 || entry.headerDiffers);
}

// The order of the tests matters: a refused copy may have no character count, a missing file has
// no size to dereference, and the differing names are gathered only for a file of full length.
std::string BackupCatalog::DifferenceText(const BackupEntry& entry) {
  if (!entry.refusal.empty()) return entry.refusal;
  const std::string holds = entry.characters == 0
                                ? std::string(Tr(TextId::CatalogNoCharacters))
                                : Tr(TextId::RestoreHolds, {std::to_string(entry.characters)});
  if (!entry.fileSize) return Tr(TextId::CatalogGone, {holds});
  if (FileDamaged(entry))
    return Tr(TextId::CatalogDamaged, {std::to_string(*entry.fileSize), holds});
  if (entry.characters == 0) return holds;
  const std::string header = entry.headerDiffers ? std::string(Tr(TextId::CatalogHeader)) : "";
  if (entry.differing.empty()) {
    return header + std::string(Tr(entry.otherBytesDiffer ? TextId::CatalogOtherBytes
                                                          : TextId::CatalogSame));
  }
  std::string names;
  for (const std::string& name : entry.differing)
    names += (names.empty() ? "" : std::string(Tr(TextId::ListSeparator))) + name;
  return header + Tr(TextId::CatalogDiffering, {std::to_string(entry.differing.size()), names});
}

std::string BackupCatalog::TimeText(const BackupEntry& entry) {
  if (!entry.made) return std::string(Tr(TextId::CatalogNoTime));
  return LocalTime::Text(*entry.made);
}

}  // namespace san8
