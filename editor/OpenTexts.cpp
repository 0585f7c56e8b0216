#include "OpenTexts.h"

#include "CharacterFileAccess.h"
#include "FileError.h"
#include "Texts.h"

namespace san8 {

namespace {

using Kind = OpenProblem::Kind;

std::string Name(const std::filesystem::path& file) { return PathText(file.filename()); }

// The reason in a few words, the size of a damaged file included.
std::string Reason(const OpenProblem& problem) {
  switch (problem.kind) {
    case Kind::None:
      return "没有问题";
    case Kind::Missing:
      return "文件不存在";
    case Kind::Folder:
      return "这是一个文件夹，不是文件";
    case Kind::Device:
      return "这不是普通文件（是设备、管道之类）";
    case Kind::TooShort:
      return "文件已损坏或不是三国志 8 的存档：只有 " + std::to_string(problem.size) +
             " 字节，存档至少有 " + std::to_string(layout::kSlotAreaEnd) +
             " 字节（文件头和 128 个人物）";
    case Kind::NoPermission:
      return "没有权限打开这个文件";
    case Kind::ReadOnly:
      return problem.reason.empty() ? "文件是只读的"
                                    : "文件是只读的，取消只读没有成功：" + problem.reason;
    case Kind::InUse:
      return "文件正被其他程序使用";
    case Kind::ReadOnlyDisk:
      return "文件所在的磁盘是只读的";
    case Kind::ProtectedFolder:
      return "文件在受 Windows 保护的文件夹里，本程序不能写入";
    case Kind::Other:
      break;
  }
  return problem.reason.empty() ? "无法打开" : problem.reason;
}

// What the player can do, as a whole sentence.
std::string Advice(const OpenProblem& problem) {
  switch (problem.kind) {
    case Kind::Missing:
      return "请检查文件名和文件夹：三国志 8 的存档是游戏文件夹里的 svd_sys.sav。";
    case Kind::Folder:
      return "请打开这个文件夹，选择其中的 svd_sys.sav。";
    case Kind::Device:
      return "请选择游戏文件夹里的 svd_sys.sav。";
    case Kind::TooShort:
      return "如果是游戏异常退出或磁盘已满时写坏的，可以用以前的备份恢复（" + Name(problem.path) +
             ".bak 或 " + Name(problem.path) + ".backups 文件夹里的副本）。";
    case Kind::NoPermission:
#ifdef _WIN32
      return "请在文件的“属性 → 安全”中检查权限，或以管理员身份运行本程序。";
#else
      return "请检查文件和所在文件夹的权限（ls -l），或用有权限的用户运行本程序。";
#endif
    case Kind::ReadOnly:
      return OpenTexts::HowToMakeWritable(problem.path);
    case Kind::InUse:
      return "可能是游戏正在运行，请先退出游戏，再打开存档。";
    case Kind::ReadOnlyDisk:
      return "光盘、写保护的 U 盘或只读挂载的分区上的文件不能修改：请把游戏文件夹复制到硬盘上，"
             "再打开那里的存档。";
    case Kind::ProtectedFolder:
      return "可以右键点击本程序，选“以管理员身份运行”，再打开并保存；或者把游戏安装到 Program "
             "Files 以外的文件夹（例如 C:\\sango8）。";
    case Kind::None:
    case Kind::Other:
      break;
  }
  return "请确认选择的是游戏文件夹里的 svd_sys.sav。";
}

}  // namespace

std::string OpenTexts::Message(const OpenProblem& problem) {
  return "无法打开文件“" + Name(problem.path) + "”（" + PathText(problem.path) + "）：\n" +
         Reason(problem) + "。\n\n" + Advice(problem);
}

std::string OpenTexts::RestoreOffer(const OpenProblem& problem, std::size_t copies) {
  return Message(problem) + "\n\n" +
         Tr(TextId::DamagedRestoreOffer, {std::to_string(copies), RestoreButton()});
}

std::string OpenTexts::RestoreButton() { return std::string(Tr(TextId::RestoreBackupButton)); }

std::string OpenTexts::ToolTip(const OpenProblem& problem) {
  return PathText(problem.path) + "：" + Reason(problem);
}

std::string OpenTexts::HowToMakeWritable(const std::filesystem::path& file) {
#ifdef _WIN32
  return "要取消只读：在文件上点右键，选“属性”，取消勾选“只读”；或在命令提示符中运行 attrib -r \"" +
         PathText(file) + "\"。";
#else
  std::string quoted;
  for (char c : PathText(file)) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return "要取消只读：在终端运行 chmod u+w '" + quoted +
         "'，或在文件管理器的“属性 → 权限”中允许所有者写入。";
#endif
}

std::string OpenTexts::ReadOnlyQuestion(const std::filesystem::path& file) {
#ifdef _WIN32
  constexpr const char* kHow = "去掉文件的只读属性";
#else
  constexpr const char* kHow = "给文件的所有者加上写权限";
#endif
  return "“" + Name(file) + "”是只读文件（" + PathText(file) +
         "），编辑器不能保存对它的修改。\n\n" + kMakeWritable + "：" + kHow +
         "，然后像平常一样打开，可以保存。\n" + kReadOnly + "：只查看人物，不能保存。";
}

std::string OpenTexts::ReadOnlyStatus(bool fixedPlace) {
  return fixedPlace ? "  只读文件，不能保存（点“打开”可取消只读）" : "  只读文件，不能保存";
}

std::string OpenTexts::ReadOnlyToolTip(const std::filesystem::path& file, bool fixedPlace) {
  return PathText(file) + "：文件是只读的，只能查看，不能保存。" +
         (fixedPlace ? "点“打开”按钮可以选择取消只读。" : HowToMakeWritable(file));
}

std::string OpenTexts::SaveRefused(const std::filesystem::path& file) {
  return "文件 " + PathText(file) + " 是以只读方式打开的，不能保存。" + HowToMakeWritable(file) +
         "然后重新打开文件。";
}

std::string OpenTexts::CopyNotice(const std::filesystem::path& named,
                                  const std::filesystem::path& used) {
  return "游戏装在受 Windows 保护的文件夹里，它的存档实际写在 Windows 另存的副本中：\n" +
         PathText(used) + "\n而不是\n" + PathText(named) +
         "\n\n编辑器打开的是这个副本，也就是游戏读取的文件；备份也放在它旁边。";
}

std::string OpenTexts::CopyToolTip(const std::filesystem::path& named,
                                   const std::filesystem::path& used) {
  return PathText(used) + "（游戏实际使用的副本，原文件是 " + PathText(named) + "）";
}

std::string OpenTexts::CopyNote(const std::filesystem::path& named,
                                const std::filesystem::path& used) {
  return "注意：使用的是游戏实际读写的副本 " + PathText(used) + "，而不是 " + PathText(named) +
         "（Windows 把受保护文件夹里的写入转到了这里）";
}

std::string OpenTexts::ImportRefused(const std::filesystem::path& file) {
  return "存档文件 " + PathText(file) +
         " 是只读的，不能导入（export 和 import --dry-run 可以用）。" + HowToMakeWritable(file);
}

}  // namespace san8
