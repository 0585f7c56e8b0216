#include "RosterCommand.h"

#include <exception>
#include <memory>
#include <system_error>

#include "BackupCatalog.h"
#include "BackupRestore.h"
#include "CharacterFile.h"
#include "CodeTables.h"
#include "FileError.h"
#include "GameFile.h"
#include "RestoreTexts.h"
#include "RosterExport.h"
#include "RosterImport.h"
#include "SaveSession.h"
#include "TableFile.h"
#include "UsageError.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

std::string Who(const ImportChange& change) {
  return "slot " + std::to_string(change.slot) + " " + change.name;
}

// The names of the table: the game's own characters with --traditional, else simplified.
Language NamesOf(const RosterArguments& arguments) {
  return arguments.traditional ? Language::Traditional : Language::Simplified;
}

// "slot 0 刘备、slot 1 关羽" for changes [first, last).
std::string List(const std::vector<ImportChange>& changes, std::size_t first, std::size_t last) {
  std::string list;
  for (std::size_t i = first; i < last; ++i) list += (i > first ? "、" : "") + Who(changes[i]);
  return list;
}

}  // namespace

RosterCommand::RosterCommand(std::ostream& out, std::ostream& err, const Clock& clock,
                             std::optional<std::vector<fs::path>> tableFolders)
    : out_(out), err_(err), clock_(clock), tableFolders_(std::move(tableFolders)) {}

int RosterCommand::Main(const std::vector<std::string>& args) {
  RosterArguments arguments;
  try {
    arguments = RosterArguments::Parse(args);
  } catch (const UsageError& error) {
    err_ << "san8roster：" << error.what() << "\n\n"
         << RosterArguments::Usage() << "详见 san8roster --help\n";
    return kBadUsage;
  }
  return Run(arguments);
}

int RosterCommand::Run(const RosterArguments& arguments) {
  if (arguments.command == RosterArguments::Command::Help) {
    out_ << RosterArguments::Help();
    out_.flush();
    return kDone;
  }
  try {
    // Traditional names need no table, and are not told about a missing one.
    OpenTables(NamesOf(arguments) == Language::Simplified);
    switch (arguments.command) {
      case RosterArguments::Command::Export:
        return Export(arguments);
      case RosterArguments::Command::Backups:
        return Backups(arguments);
      case RosterArguments::Command::Restore:
        return Restore(arguments);
      default:
        return Import(arguments);
    }
  } catch (const std::exception& error) {
    err_ << "san8roster：" << error.what() << "\n";
    return kFailed;
  }
}

void RosterCommand::OpenTables(bool tellMissing) {
  if (tableFolders_) {
    OpenCodeTables(*tableFolders_);
  } else {
    OpenCodeTables();
  }
  const std::vector<std::string> missing = MissingCodeTables();
  if (missing.empty() || !tellMissing) return;
  std::string files;
  for (const std::string& name : missing) files += (files.empty() ? "" : "、") + name;
  err_ << "san8roster：注意：找不到码表文件 " << files
       << "，繁简转换无法进行：姓名将按原来的字节导出，导入时只保留没改动的姓名\n";
}

bool RosterCommand::Reported() {
  out_.flush();
  if (out_) return true;
  err_ << "san8roster：无法写到标准输出（管道已关闭或磁盘已满？），上面的报告没能全部写出\n";
  return false;
}

int RosterCommand::Export(const RosterArguments& arguments) {
  const std::unique_ptr<CharacterFile> file = GameFile::OpenForReading(arguments.file, err_);
  const std::string table = RosterExport::Table(*file, NamesOf(arguments));
  if (!arguments.output) {
    out_ << table;
    out_.flush();
    if (!out_) throw FileError("无法把表格写到标准输出");
    return kDone;
  }
  // Writing the table over the game's file would destroy every character in it.
  std::error_code ec;
  if (fs::equivalent(*arguments.output, file->path(), ec)) {
    throw FileError("输出文件 " + PathText(*arguments.output) +
                    " 就是存档文件本身，不能把表格写在它上面");
  }
  TableFile::Write(*arguments.output, table);
  return kDone;
}

void RosterCommand::Print(const ImportChange& change) {
  std::string fields;
  for (const std::string& field : change.fields) fields += (fields.empty() ? "" : "，") + field;
  out_ << Who(change) << "：" << fields << "\n";
  for (const std::string& note : change.notes) out_ << "  注意：" << note << "\n";
}

int RosterCommand::Import(const RosterArguments& arguments) {
  // A dry run never writes, so it works on a file the player may only read.
  const std::unique_ptr<CharacterFile> file = arguments.dryRun
                                                  ? GameFile::OpenForReading(arguments.file, err_)
                                                  : GameFile::Open(arguments.file, err_);
  const std::string table = TableFile::Read(arguments.table);
  const ImportPlan plan = RosterImport::Check(*file, table, NamesOf(arguments));

  for (const std::string& note : plan.notes) err_ << "san8roster：注意：" << note << "\n";
  if (plan.problemCount > 0) {
    err_ << "san8roster：表格 " << PathText(arguments.table) << " 中有 " << plan.problemCount
         << " 处错误，存档没有改动（行号是该行数据在表格文件中开始的那一行）：\n";
    for (const ImportProblem& problem : plan.problems) {
      err_ << "  第 " << problem.line << " 行";
      if (!problem.column.empty()) err_ << "，“" << problem.column << "”列";
      err_ << "：" << problem.reason << "\n";
    }
    if (plan.problemCount > plan.problems.size()) {
      err_ << "  还有 " << (plan.problemCount - plan.problems.size())
           << " 处错误没有列出：请先改好上面这些再导入\n";
    }
    return kFailed;
  }
  const std::size_t count = plan.changes.size();
  if (count == 0) {
    out_ << "表格里的人物与存档相同，没有要保存的改动，存档没有改动\n";
    return Reported() ? kDone : kFailed;
  }

  if (arguments.dryRun) {
    for (const ImportChange& change : plan.changes) Print(change);
    out_ << "试运行（--dry-run）：以上 " << count << " 个人物会被保存，存档没有改动\n";
    return Reported() ? kDone : kFailed;
  }

  // One session for the run: the file is backed up once, before the first write. A standard
  // output that fails (a pipe closed early) stops no save: the report is what is lost, and
  // that is said at the end.
  SaveSession session(*file, clock_);
  for (std::size_t i = 0; i < count; ++i) {
    const ImportChange& change = plan.changes[i];
    try {
      session.Save(change.slot, change.shown, change.values);
    } catch (const FileError& error) {
      out_.flush();
      err_ << "san8roster：保存 " << Who(change) << " 时失败：" << error.what() << "\n";
      if (i > 0) {
        err_ << "  在此之前已保存 " << i << " 个人物：" << List(plan.changes, 0, i) << "\n";
      }
      if (i + 1 < count) {
        err_ << "  之后的 " << (count - i - 1) << " 个人物没有保存："
             << List(plan.changes, i + 1, count) << "\n";
      }
      return kFailed;
    }
    Print(change);
  }
  out_ << "已保存 " << count << " 个人物\n";
  if (Reported()) return kDone;
  err_ << "  存档的改动都已保存：" << count << " 个人物\n";
  return kFailed;
}

int RosterCommand::Backups(const RosterArguments& arguments) {
  const std::filesystem::path game = GameFile::Locate(arguments.file, err_);
  const std::vector<BackupEntry> entries = BackupCatalog::List(game);
  if (entries.empty()) {
    out_ << "存档 " << PathText(game) << " 还没有备份\n";
    return Reported() ? kDone : kFailed;
  }
  for (const BackupEntry& entry : entries) {
    out_ << BackupCatalog::TimeText(entry) << "  " << PathText(entry.path)
         << (entry.oldest ? "（最早的状态）" : "") << "  " << BackupCatalog::DifferenceText(entry)
         << "\n";
  }
  out_.flush();
  if (!out_) throw FileError("无法把备份列表写到标准输出");
  return kDone;
}

int RosterCommand::Restore(const RosterArguments& arguments) {
  const std::filesystem::path game = GameFile::Locate(arguments.file, err_);
  const std::string file = PathText(game);
  const std::string copy = PathText(arguments.copy);
  // The copy is looked at first and the player told what it holds; a refused copy is refused by
  // the restore itself, with its reason.
  const BackupEntry entry = BackupCatalog::Describe(game, arguments.copy);
  if (entry.refusal.empty()) out_ << RestoreTexts::Summary(entry) << "\n";
  if (BackupCatalog::Doubtful(entry) && !arguments.force) {
    out_.flush();
    err_ << "san8roster：没有恢复：" << RestoreTexts::Doubt(entry)
         << "。确实要用它恢复的话，请加上 --force 再运行一次。存档没有改动\n";
    return kFailed;
  }
  const RestoreResult result = BackupRestore::Restore(game, arguments.copy, clock_);
  switch (result.kind) {
    case RestoreResult::Kind::AlreadySame:
      out_ << "存档 " << file << " 与 " << copy << " 完全相同，不需要恢复，存档没有改动\n";
      break;
    case RestoreResult::Kind::Made:
      out_ << "存档 " << file << " 原来已不存在，已用 " << copy << " 新建\n";
      break;
    case RestoreResult::Kind::Written:
      out_ << "已用 " << copy << " 恢复存档 " << file;
      if (result.before.empty()) {
        out_ << "；原来的存档是空文件，没有需要另存的内容\n";
      } else {
        out_ << "；恢复之前的存档保存在 " << PathText(result.before) << "\n";
      }
      break;
  }
  // The restore is made either way; a lost report must not read as success.
  return Reported() ? kDone : kFailed;
}

}  // namespace san8
