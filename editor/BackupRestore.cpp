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
#include "PartialWriteError.h"
#include "SessionBackups.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Refuse(const fs::path& file, const fs::path& copy, const std::string& why) {
  throw FileError("无法用 " + PathText(copy) + " 恢复存档 " + PathText(file) + "：" + why +
                  "，存档没有改动");
}

}  // namespace

// The copy's bytes are written over the file's, in the file itself, not into a new file renamed
// over it: only so does the player's file stay what it is to everything else. A link to it still
// leads to it, a second name (hard link) still names the same file, its permissions and owner
// stay, and the game, or Wine, holding it open sees the restore. The price is that a failure
// part-way leaves a mixed file; so the file is copied first, the previous bytes are put back at
// once when a write fails, and the message names the copy that brings it back otherwise.
fs::path BackupRestore::Restore(const fs::path& file, const fs::path& copy, const Clock& clock) {
  std::error_code ec;
  if (fs::equivalent(file, copy, ec)) Refuse(file, copy, "这就是存档文件本身");

  // Opened like a save opens it: an existing regular file, read and written in place.
  const std::unique_ptr<CharacterFile> opened = CharacterFile::Open(file);
  if (!opened) {
    throw FileError("无法打开存档 " + PathText(file) +
                    "（文件不存在、不是普通文件，或者没有写入权限），存档没有改动");
  }
  std::string reason;
  const std::optional<std::vector<std::uint8_t>> bytes = FileBackup::ReadWhole(copy, reason);
  if (!bytes) Refuse(file, copy, "无法读取备份（" + reason + "）");
  const std::vector<std::uint8_t> now = ReadWhole(*opened);
  if (bytes->size() != now.size()) {
    Refuse(file, copy,
           "备份有 " + std::to_string(bytes->size()) + " 字节，存档有 " +
               std::to_string(now.size()) + " 字节，大小不同，不是这个存档的备份");
  }
  if (*bytes == now) return {};

  // The file as it is now, so that the restore itself can be undone.
  FileBackup::MakeIfMissing(file);
  std::optional<fs::path> before = SessionBackups::Make(file, clock);
  if (!before) before = SessionBackups::Copies(file).back();
  // The game may have replaced the file while it was being copied.
  if (!opened->StillAtItsPath()) {
    throw FileError("存档 " + PathText(file) + " 在恢复期间被删除、移走或替换，存档没有改动");
  }

  try {
    WriteWhole(*opened, *bytes);
  } catch (const PartialWriteError& error) {
    throw PartialWriteError(std::string(error.what()) + "。恢复之前的存档已复制为 " +
                                PathText(*before) + "，可以用它恢复回去",
                            error.putBack());
  }
  return *before;
}

}  // namespace san8
