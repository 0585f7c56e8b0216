#include "SaveSession.h"

#include <string>

#include "CharacterFileAccess.h"
#include "FileBackup.h"
#include "FileError.h"
#include "PartialWriteError.h"
#include "RecordCodec.h"
#include "SessionBackups.h"

namespace san8 {

namespace {

constexpr const char* kChangedOnDiskMessage =
    "这个人物在显示之后已被游戏或其他程序修改，为免覆盖，本次没有保存，请重新打开文件";

std::string GoneMessage(const std::filesystem::path& path) {
  return "文件 " + PathText(path) + " 在打开之后已被删除、移走或替换，本次没有保存，请重新打开文件";
}

}  // namespace

SaveSession::SaveSession(CharacterFile& file, const Clock& clock) : file_(file), clock_(clock) {}

void SaveSession::CheckSlot(std::int32_t slot, const std::optional<CharacterRecord>& shown) {
  // A file made read-only after the open is still saved: the stream was opened for writing, and
  // the system checks permissions only when a file is opened.
  if (!file_.StillAtItsPath()) throw FileError(GoneMessage(file_.path()));
  // The game may have rewritten the file while the character was being edited; saving now
  // would put back an old state over its changes.
  CharacterRecord onDisk{};
  ReadSlot(file_, slot, onDisk);
  if (!shown || onDisk != *shown) throw FileError(kChangedOnDiskMessage);
}

CharacterRecord SaveSession::Save(std::int32_t slot, const std::optional<CharacterRecord>& shown,
                                  const CharacterValues& values) {
  // Checked before the backups, so that they are of the player's file and a refused save leaves
  // none...
  CheckSlot(slot, shown);
  // One opening of the file from the check to the write, closed again when the save is done.
  const CharacterFile::Held held(file_);
  if (!backedUp_) {
    FileBackup::MakeIfMissing(file_.path());
    SessionBackups::Make(file_.path(), clock_);
    backedUp_ = true;
    // ...and again after them: copying takes a while, and the game may replace or rewrite the
    // file meanwhile.
    CheckSlot(slot, shown);
  }

  CharacterRecord record = *shown;
  EncodeRecord(values, record);
  try {
    WriteSlot(file_, slot, record);
  } catch (const PartialWriteError& error) {
    // Whatever the file now holds, the state before this session is in the backups.
    throw PartialWriteError(std::string(error.what()) + "。存档的备份在 " +
                                PathText(FileBackup::BackupPath(file_.path())) + " 和文件夹 " +
                                PathText(SessionBackups::Folder(file_.path())) + " 里",
                            error.putBack());
  }
  return record;
}

}  // namespace san8
