#include "SaveSession.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "CharacterFileAccess.h"
#include "FileBackup.h"
#include "FileError.h"
#include "PartialWriteError.h"
#include "RecordCodec.h"
#include "SessionBackups.h"
#include "Texts.h"

namespace san8 {

namespace {

std::string GoneMessage(const std::filesystem::path& path) {
  return Tr(TextId::FileGone, {PathText(path)});
}

}  // namespace

SaveSession::SaveSession(CharacterFile& file, const Clock& clock) : file_(file), clock_(clock) {}

void SaveSession::CheckSlot(std::int32_t slot, const std::optional<CharacterRecord>& shown) {
  // The file is opened again for each action, so one made read-only since the open is refused
  // by the open itself, with the system's reason.
  if (!file_.StillAtItsPath()) throw FileError(GoneMessage(file_.path()));
  // The game may have rewritten the file while the character was being edited; saving now
  // would put back an old state over its changes.
  CharacterRecord onDisk{};
  ReadSlot(file_, slot, onDisk);
  if (!shown || onDisk != *shown) throw FileError(std::string(Tr(TextId::ChangedOnDisk)));
}

CharacterRecord SaveSession::Save(std::int32_t slot, const std::optional<CharacterRecord>& shown,
                                  const CharacterValues& values) {
  // A slot no character was read from is refused, with CheckSlot's reason.
  if (!shown) CheckSlot(slot, shown);
  CharacterRecord record = *shown;
  EncodeRecord(values, record);
  Replace(slot, *shown, record);
  return record;
}

void SaveSession::Replace(std::int32_t slot, const CharacterRecord& now,
                          const CharacterRecord& with) {
  const std::optional<CharacterRecord> shown = now;
  // Checked before the backups, so that they are of the player's file and a refused save leaves
  // none...
  CheckSlot(slot, shown);
  // One opening of the file from the check to the write, closed again when the save is done.
  const CharacterFile::Held held(file_);
  if (!backedUp_) {
    BackUpOnce();
    // ...and again after them: copying takes a while, and the game may replace or rewrite the
    // file meanwhile.
    CheckSlot(slot, shown);
  }

  try {
    WriteSlot(file_, slot, with);
  } catch (const PartialWriteError& error) {
    ThrowWithBackups(error);
  }
}

void SaveSession::BackUpOnce() {
  FileBackup::MakeIfMissing(file_.path());
  SessionBackups::Make(file_.path(), clock_);
  backedUp_ = true;
}

void SaveSession::ThrowWithBackups(const PartialWriteError& error) {
  // Whatever the file now holds, the state before this session is in the backups.
  throw PartialWriteError(
      Tr(TextId::BackupsWhere, {error.what(), PathText(FileBackup::BackupPath(file_.path())),
                                PathText(SessionBackups::Folder(file_.path()))}),
      error.putBack());
}

namespace {

// Whether every slot of `writes` holds its `now` in `bytes`.
bool AllAsRead(const std::vector<std::uint8_t>& bytes,
               const std::vector<SaveSession::SlotWrite>& writes) {
  return std::all_of(writes.begin(), writes.end(), [&](const SaveSession::SlotWrite& write) {
    const auto offset = static_cast<std::size_t>(layout::SlotOffset(write.slot));
    return write.slot >= 0 && write.slot < layout::kSlotCount &&
           offset + write.now.size() <= bytes.size() &&
           std::memcmp(bytes.data() + offset, write.now.data(), write.now.size()) == 0;
  });
}

}  // namespace

void SaveSession::ReplaceWhole(const std::vector<std::uint8_t>& now,
                               const std::vector<std::uint8_t>& with) {
  if (!file_.StillAtItsPath()) throw FileError(GoneMessage(file_.path()));
  const CharacterFile::Held held(file_);
  const auto changed = [] { return FileError(std::string(Tr(TextId::ChangedOnDisk))); };
  if (ReadWhole(file_) != now) throw changed();
  if (!backedUp_) {
    BackUpOnce();
    if (!file_.StillAtItsPath()) throw FileError(GoneMessage(file_.path()));
  }
  try {
    if (!WriteWhole(file_, with, now)) throw changed();
  } catch (const PartialWriteError& error) {
    ThrowWithBackups(error);
  }
}

void SaveSession::ReplaceAll(const std::vector<SlotWrite>& writes) {
  if (writes.empty()) return;
  if (!file_.StillAtItsPath()) throw FileError(GoneMessage(file_.path()));
  const CharacterFile::Held held(file_);
  const auto changed = [] { return FileError(std::string(Tr(TextId::ChangedOnDisk))); };
  // Every slot checked before the backups, so that a refused change leaves none...
  std::vector<std::uint8_t> before = ReadWhole(file_);
  if (!AllAsRead(before, writes)) throw changed();
  if (!backedUp_) {
    BackUpOnce();
    // ...and again after them, as for one slot.
    if (!file_.StillAtItsPath()) throw FileError(GoneMessage(file_.path()));
    before = ReadWhole(file_);
    if (!AllAsRead(before, writes)) throw changed();
  }
  std::vector<std::uint8_t> after = before;
  for (const SlotWrite& write : writes) {
    std::memcpy(after.data() + layout::SlotOffset(write.slot), write.with.data(),
                write.with.size());
  }
  try {
    // One write of the whole file: it holds the change wholly or, put back, not at all.
    if (!WriteWhole(file_, after, before)) throw changed();
  } catch (const PartialWriteError& error) {
    ThrowWithBackups(error);
  }
}

}  // namespace san8
