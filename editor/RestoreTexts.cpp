#include "RestoreTexts.h"

#include "FileError.h"

namespace san8 {

std::string RestoreTexts::When(const BackupEntry& entry) {
  return BackupCatalog::TimeText(entry) + (entry.oldest ? "（最早的状态）" : "");
}

std::string RestoreTexts::Question(const BackupEntry& entry) {
  return "要把存档恢复为 " + When(entry) + " 的备份吗？\n" + BackupCatalog::DifferenceText(entry) +
         "。\n恢复之前会先把当前的存档复制一份，需要时可以再恢复回来。";
}

std::string RestoreTexts::Done(const BackupEntry& entry, const std::filesystem::path& before) {
  if (before.empty()) return "存档与 " + When(entry) + " 的备份相同，没有改动";
  return "已恢复 " + When(entry) + " 的备份；恢复前的存档在 " + PathText(before.filename());
}

}  // namespace san8
