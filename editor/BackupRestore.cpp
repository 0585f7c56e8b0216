#include "BackupRestore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "CharacterFile.h"
#include "CharacterFileAccess.h"
#include "FileBackup.h"
#include "FileError.h"
#include "NativeFile.h"
#include "PartialWriteError.h"
#include "SessionBackups.h"
#include "Texts.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Refuse(const fs::path& file, const fs::path& copy, const std::string& why) {
  throw FileError(Tr(TextId::RestoreRefusedFor, {PathText(copy), PathText(file), why}));
}

[[noreturn]] void ChangedMeanwhile(const fs::path& file) {
  throw FileError(Tr(TextId::RestoreChangedMeanwhile, {PathText(file)}));
}

}  // namespace

// The copy's bytes are written over the file's, in the file itself, not into a new file renamed
// over it: only so does the player's file stay what it is to everything else. A link to it still
// leads to it, a second name (hard link) still names the same file, its permissions and owner
// stay, and the game, or Wine, holding it open sees the restore. The price is that a failure
// part-way leaves a mixed file; so the file is copied first, the previous bytes are put back at
// once when a write fails, and the message names the copy that brings it back otherwise.
RestoreResult BackupRestore::Restore(const fs::path& file, const fs::path& copy,
                                     const Clock& clock) {
  if (NativeFile::SameFile(file, copy))
    Refuse(file, copy, std::string(Tr(TextId::CatalogIsTheFile)));
  std::string reason;
  const std::optional<std::vector<std::uint8_t>> bytes = FileBackup::ReadWhole(copy, reason);
  if (!bytes) Refuse(file, copy, Tr(TextId::RestoreBackupUnreadable, {reason}));
  if (bytes->size() < static_cast<std::size_t>(layout::kSlotAreaEnd)) {
    Refuse(file, copy,
           Tr(TextId::RestoreBackupTooShort,
              {std::to_string(bytes->size()), std::to_string(layout::kSlotAreaEnd)}));
  }
  // A folder of copies that cannot be used (a link another file shares) stops the restore
  // before anything is written, also where no copy will be made.
  try {
    SessionBackups::Copies(file);
  } catch (const FileError& error) {
    throw FileError(Tr(TextId::RestoreNotDone, {error.what()}));
  }

  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) {
    // Nothing to keep: the copy becomes the file again, where a link to it leads if one does.
    WriteNewFile(FileBackup::RealFile(file), *bytes);
    return {RestoreResult::Kind::Made, {}};
  }
  if (!fs::is_regular_file(status)) {
    throw FileError(
        Tr(TextId::RestoreNotRegular, {PathText(file), FileBackup::NameTakenReason(file)}));
  }
  // Opened like a save opens it: an existing regular file, read and written in place.
  const std::unique_ptr<CharacterFile> opened = CharacterFile::Open(file);
  if (!opened) {
    throw FileError(Tr(TextId::RestoreCannotOpen, {PathText(file)}));
  }
  // Held from this read to the write, and let go when the restore is done.
  const CharacterFile::Held held(*opened);
  // A file grown past what is read whole (the copy never is) is compared and checked with the
  // copy kept of it, a piece at a time: only the copy is read whole.
  const std::int64_t length = LengthOf(*opened);
  std::optional<std::vector<std::uint8_t>> now;
  if (length <= kLargestWhole) {
    now = ReadWhole(*opened);
    if (*bytes == *now) return {};
  }

  // The file as it is now, so that the restore itself can be undone; an empty file holds
  // nothing to keep. The .bak, made only once and kept for ever, is for a state that holds every
  // slot: a damaged one is kept among the session copies only.
  fs::path before;
  if (length > 0) {
    if (length >= layout::kSlotAreaEnd) FileBackup::MakeIfMissing(file);
    const std::optional<fs::path> made = SessionBackups::Make(file, clock, copy);
    before = made ? *made : SessionBackups::Copies(file).back();
    // The copy must hold the file as it was read; else the game wrote while it was made.
    if (now ? FileBackup::ReadWhole(before, reason) != now : !HoldsSameBytesAs(*opened, before)) {
      ChangedMeanwhile(file);
    }
  }
  // The game may have replaced the file while it was being copied.
  if (!opened->StillAtItsPath()) {
    throw FileError(Tr(TextId::RestoreFileGoneMeanwhile, {PathText(file)}));
  }

  try {
    // Written only over the very bytes the copy holds: checked right before the write.
    const bool written =
        now ? WriteWhole(*opened, *bytes, *now) : WriteWholeOver(*opened, *bytes, before);
    if (!written) ChangedMeanwhile(file);
  } catch (const PartialWriteError& error) {
    if (before.empty()) throw;
    throw PartialWriteError(Tr(TextId::RestoreBeforeKept, {error.what(), PathText(before)}),
                            error.putBack());
  }
  return {RestoreResult::Kind::Written, before};
}

}  // namespace san8
