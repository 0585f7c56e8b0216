#include "RestoreTexts.h"

#include <algorithm>
#include <vector>

#include "CharacterFileAccess.h"
#include "FileError.h"

namespace san8 {

namespace {

// How many names of differing characters a summary spells out.
constexpr std::size_t kNamesShown = 10;

std::string Count(std::uintmax_t n) { return std::to_string(n); }

// "刘备、关羽、张飞", the first kNamesShown and "等" after them.
std::string Names(const std::vector<std::string>& names) {
  std::string text;
  const std::size_t shown = std::min(names.size(), kNamesShown);
  for (std::size_t i = 0; i < shown; ++i) text += (i > 0 ? "、" : "") + names[i];
  return names.size() > shown ? text + " 等" : text;
}

}  // namespace

std::string RestoreTexts::When(const BackupEntry& entry) {
  return BackupCatalog::TimeText(entry) + (entry.oldest ? "（最早的状态）" : "");
}

std::string RestoreTexts::Summary(const BackupEntry& entry) {
  if (!entry.refusal.empty()) return "这个备份不能用：" + entry.refusal + "。";
  const std::string holds = entry.characters == 0
                                ? "注意：备份中没有任何人物"
                                : "备份中有 " + Count(entry.characters) + " 个人物";
  std::string text;
  if (!entry.fileSize) {
    text = holds + "。存档文件已经不存在，恢复时会在原来的位置用备份新建它。";
  } else if (BackupCatalog::FileDamaged(entry)) {
    text = holds + "。当前的存档已损坏：只有 " + Count(*entry.fileSize) +
           " 字节（完整的存档至少有 " + Count(layout::kSlotAreaEnd) + " 字节），无法逐个比较人物。";
  } else if (entry.characters == 0) {
    text = holds;
    if (!entry.differing.empty()) {
      text += "，恢复后存档中现有的 " + Count(entry.differing.size()) + " 个人物将全部消失";
    }
    text += "。";
  } else if (entry.differing.empty()) {
    text = holds + (entry.otherBytesDiffer ? "，人物与当前存档相同，文件的其他部分不同。"
                                           : "，与当前存档完全相同。");
  } else {
    text = holds + "，与当前存档相比有 " + Count(entry.differing.size()) + " 人不同：" +
           Names(entry.differing) + "。";
  }
  if (entry.headerDiffers) {
    text +=
        "\n注意：备份的文件头与当前存档不同，它可能不是这个存档的备份，而是另一个存档或"
        "另一位玩家的存档。";
  }
  if (entry.fileSize && !BackupCatalog::FileDamaged(entry) && *entry.fileSize != entry.size) {
    text += "\n备份有 " + Count(entry.size) + " 字节，当前存档有 " + Count(*entry.fileSize) +
            " 字节，恢复后存档将是 " + Count(entry.size) + " 字节。";
  }
  return text;
}

std::string RestoreTexts::Doubt(const BackupEntry& entry) {
  if (entry.characters == 0) return "备份中没有任何人物";
  if (entry.headerDiffers) return "备份的文件头与当前存档不同，可能不是这个存档的备份";
  return {};
}

std::string RestoreTexts::Question(const BackupEntry& entry) {
  std::string keep = "恢复之前会先把当前的存档复制一份，需要时可以再恢复回来。";
  if (!entry.fileSize) keep.clear();
  if (entry.fileSize && *entry.fileSize == 0) keep = "当前的存档是空的，没有需要先保留的内容。";
  return "要把存档恢复为 " + When(entry) + " 的备份吗？\n" + Summary(entry) +
         (keep.empty() ? "" : "\n" + keep);
}

std::string RestoreTexts::Done(const BackupEntry& entry, const RestoreResult& result) {
  switch (result.kind) {
    case RestoreResult::Kind::AlreadySame:
      return "存档与 " + When(entry) + " 的备份相同，没有改动";
    case RestoreResult::Kind::Made:
      return "已用 " + When(entry) + " 的备份新建存档（原来的存档已不存在）";
    case RestoreResult::Kind::Written:
      break;
  }
  if (result.before.empty()) return "已恢复 " + When(entry) + " 的备份（原来的存档是空的）";
  return "已恢复 " + When(entry) + " 的备份；恢复前的存档在 " + PathText(result.before.filename());
}

}  // namespace san8
