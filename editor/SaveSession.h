#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "CharacterFile.h"
#include "CharacterRecord.h"
#include "CharacterValues.h"
#include "Clock.h"

namespace san8 {

class PartialWriteError;

// Saving characters into one open data file, as every front-end must: only into the file that
// still stands at its path, only over a slot that still holds what the character was read from,
// after backing the file up once, and handed to the disk before it counts as saved. One session
// lasts from an open of the file to the next.
class SaveSession {
 public:
  SaveSession(CharacterFile& file, const Clock& clock);

  // Stores `values` over `shown`, the bytes of `slot` the values were read from, and writes the
  // slot. `shown` is nothing when no character of this slot was read: the save is refused.
  // Before the session's first write the file is backed up: "<file>.bak" if there is none, and a
  // copy in "<file>.backups"; the file's place and the slot are checked both before the backups
  // and right before the write. Returns the bytes written. Throws FileError when the file left
  // its path, the slot changed on disk, a backup cannot be made or the write fails; nothing is
  // written then.
  CharacterRecord Save(std::int32_t slot, const std::optional<CharacterRecord>& shown,
                       const CharacterValues& values);
  // Writes `with` over `slot` as Save does (the same checks, backups and errors), where the
  // slot still holds `now`: a step of the history undone or done again.
  void Replace(std::int32_t slot, const CharacterRecord& now, const CharacterRecord& with);

  struct SlotWrite {
    std::int32_t slot;
    CharacterRecord now;   // what the slot must still hold
    CharacterRecord with;  // what is written over it
  };
  // Writes several slots as one change: every slot is checked before anything is backed up or
  // written, and the file is written in one piece, so that it holds all of the change or, when
  // the game changed one of the slots or the write fails, none of it. The same backups and
  // errors as Save.
  void ReplaceAll(const std::vector<SlotWrite>& writes);
  // Writes `with` as the whole file where it still holds `now`: a restore undone or done again.
  // The same checks, backups and errors.
  void ReplaceWhole(const std::vector<std::uint8_t>& now, const std::vector<std::uint8_t>& with);

 private:
  // Throws unless the file still stands at its path and `slot` still holds `shown`.
  void CheckSlot(std::int32_t slot, const std::optional<CharacterRecord>& shown);
  // The backups, once a session, before its first write.
  void BackUpOnce();
  // Adds the backups' places to a write that failed part-way.
  [[noreturn]] void ThrowWithBackups(const PartialWriteError& error);

  CharacterFile& file_;
  const Clock& clock_;
  bool backedUp_ = false;
};

}  // namespace san8
