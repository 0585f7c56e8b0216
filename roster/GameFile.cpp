#include "GameFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

#include "CharacterFileAccess.h"
#include "FileError.h"
#include "NativeFile.h"
#include "SystemReason.h"

namespace san8 {

namespace fs = std::filesystem;

std::unique_ptr<CharacterFile> GameFile::Open(const fs::path& path) { return OpenWith(path, true); }

std::unique_ptr<CharacterFile> GameFile::OpenForReading(const fs::path& path) {
  return OpenWith(path, false);
}

std::unique_ptr<CharacterFile> GameFile::OpenWith(const fs::path& path, bool write) {
  const std::string name = PathText(path);
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) throw FileError("找不到存档文件 " + name);
  if (!fs::is_regular_file(status)) {
    throw FileError(name + " 不是普通文件（是文件夹、设备之类），不能当作存档文件");
  }

  errno = 0;
  std::unique_ptr<CharacterFile> file =
      write ? CharacterFile::Open(path) : CharacterFile::OpenForReading(path);
  if (!file) {
    const int error = errno;
    throw FileError(std::string(write ? "无法以读写方式打开存档文件 " : "无法读取存档文件 ") +
                    name + (error != 0 ? "：" + SystemReason(error) : std::string()));
  }

  // A file cut short is no save file of the game: its last slots would be read as missing.
  std::int64_t length = -1;
  if (std::fseek(file->stream(), 0, SEEK_END) == 0) length = NativeFile::Position(file->stream());
  if (length < layout::kSlotAreaEnd) {
    throw FileError("存档文件 " + name + " 只有 " + std::to_string(length < 0 ? 0 : length) +
                    " 字节，放不下 " + std::to_string(layout::kSlotCount) + " 个人物位置（至少要 " +
                    std::to_string(layout::kSlotAreaEnd) + " 字节），不像是 svd_sys.sav，没有读写");
  }
  return file;
}

}  // namespace san8
