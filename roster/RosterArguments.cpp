#include "RosterArguments.h"

#include "FileError.h"
#include "UsageError.h"

namespace san8 {

namespace {

constexpr const char* kUsage =
    "用法：\n"
    "  san8roster export 存档文件 [-o 输出.csv] [--traditional]\n"
    "  san8roster import 存档文件 输入.csv [--dry-run] [--traditional]\n"
    "  san8roster backups 存档文件\n"
    "  san8roster restore 存档文件 备份文件 [--force]\n"
    "  san8roster --help\n";

constexpr const char* kHelpBody =
    "\n"
    "三国志 8 人物名单：把存档文件 svd_sys.sav 里的人物导出成表格（CSV），在电子表格里查看、\n"
    "排序、修改，再导入回去。导入的保存规则与人物编辑器的保存完全相同。\n"
    "\n"
    "export  每个人物一行，按编辑器列表的顺序写到标准输出，或用 -o 写到文件。\n"
    "        列依次是：slot（人物所在的位置 0-127）、姓、名、字（简体）、武力、智力、政治、\n"
    "        魅力、22 项技能（1 有，0 没有）、15 项战法的等级（0 = 未、1 = 壹 … 6 = 极）。\n"
    "        表格是带 BOM 的 UTF-8，行尾 CRLF，常用的电子表格软件都能直接打开。\n"
    "        以 =、+、-、@、制表符、回车或 ' 开头的姓名前面加一个 '，免得表格软件当公式执行。\n"
    "        只读存档文件，只读的文件也能导出。\n"
    "  --traditional  姓、名、字用游戏里的繁体字，直接按存档的 Big5 字节写出，不经过码表。\n"
    "\n"
    "import  表格可以是 UTF-8（带不带 BOM 都行），也可以是 GBK（中文 Windows 上 Excel 另存的\n"
    "        “CSV（逗号分隔）”）；全空的行跳过；超过 16 MiB 的文件不读，超过 64 KiB 的一行\n"
    "        读到那里就报错。行尾 CRLF、LF、CR 都行，CR CR LF 也只算一个行尾。\n"
    "        先检查整张表，有任何错误就一处不写，列出每个错误的行号、列和原因（最多 20 处）。\n"
    "        没有错误时，只保存数值有改动的人物，并逐个列出改了什么。\n"
    "        必须有 slot 列；其他列都可以删掉（删掉的列保持存档里的值），列的顺序不限。\n"
    "        能力：-128 到 127 的整数，超过 100 时按 100 保存（会另行说明）；\n"
    "        技能：0 或 1；战法等级：0 到 6；\n"
    "        姓、名、字：最多 4 个字节（两个汉字），只能用有繁体（Big5）字形的字；姓不能为空。\n"
    "        与导出时相同的名字保持存档里原来的字节；姓名开头的一个 ' 会去掉。\n"
    "        找不到码表时，改动过的中文姓名不能导入。\n"
    "  --dry-run  只检查并列出会保存的改动，不写入任何文件（存档只读打开）。\n"
    "  --traditional  姓、名、字按游戏里的繁体字读，直接存成 Big5，不经过码表：只能用 Big5 里\n"
    "             有的字；不是 UTF-8 的表格按 Big5 读（繁体中文 Windows 上 Excel 另存的 CSV）。\n"
    "             表格里是简体字的名字时，不要加这个选项。\n"
    "\n"
    "备份：与编辑器相同，第一次写入前把存档复制为旁边的“存档文件.bak”（已有则保留最早的那份），\n"
    "并在“存档文件.backups”文件夹里另存一份带时间和序号的副本。\n"
    "\n"
    "backups 列出存档的备份，最新的在前，最后是最早的 .bak；每行是建立的时间（本地时间）、\n"
    "        备份文件，以及它和当前存档有几个人物不同、是谁。\n"
    "restore 把存档恢复成某一份备份：先说明备份里有几个人物、哪些人与当前存档不同，再把\n"
    "        当前的存档另存一份备份（所以恢复也能撤销），然后把备份的内容写进存档本身（存档\n"
    "        的链接和权限都不变，大小变成备份的大小）。存档损坏（变短、变长、变空）或已经\n"
    "        不存在时也能恢复，不存在的存档会在原来的位置新建。读不了、或者短得不像存档的备份\n"
    "        会被拒绝；没有任何人物、或者文件头与存档不同（可能是别的存档）的备份，要加上\n"
    "        --force 才会恢复。恢复期间存档被改动（游戏正在写）时不恢复。恢复前请先关闭游戏\n"
    "        和编辑器。\n"
    "\n"
    "错误信息里的行号是该行数据在表格文件中开始的那一行（引号内的换行也算行）。\n"
    "\n"
    "退出状态：0 成功；1 输入有误、文件打不开、写入失败或报告没能写到标准输出（所有该保存的\n"
    "人物仍会保存）；2 命令行用法错误。\n";

bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

}  // namespace

const char* RosterArguments::Usage() { return kUsage; }

const char* RosterArguments::Help() {
  static const std::string help = std::string(kUsage) + kHelpBody;
  return help.c_str();
}

RosterArguments RosterArguments::Parse(const std::vector<std::string>& args) {
  RosterArguments parsed;
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") return parsed;
  }
  if (args.empty()) throw UsageError("缺少命令：export、import、backups 或 restore");

  const std::string& command = args[0];
  if (command == "export") {
    parsed.command = Command::Export;
  } else if (command == "import") {
    parsed.command = Command::Import;
  } else if (command == "backups") {
    parsed.command = Command::Backups;
  } else if (command == "restore") {
    parsed.command = Command::Restore;
  } else {
    throw UsageError("不认识的命令“" + command + "”：应是 export、import、backups 或 restore");
  }
  const bool exporting = parsed.command == Command::Export;
  const bool importing = parsed.command == Command::Import;

  std::vector<std::string> files;
  bool options = true;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && exporting && (arg == "-o" || arg == "--output")) {
      if (i + 1 >= args.size()) throw UsageError(arg + " 后面缺少输出文件名");
      if (parsed.output) throw UsageError("输出文件只能给一个");
      parsed.output = PathFromText(args[++i]);
    } else if (options && importing && arg == "--dry-run") {
      parsed.dryRun = true;
    } else if (options && (exporting || importing) && arg == "--traditional") {
      parsed.traditional = true;
    } else if (options && parsed.command == Command::Restore && arg == "--force") {
      parsed.force = true;
    } else if (options && IsOption(arg)) {
      throw UsageError("“" + command + "”不认识选项“" + arg + "”");
    } else {
      files.push_back(arg);
    }
  }

  const bool oneFile = exporting || parsed.command == Command::Backups;
  const std::size_t wanted = oneFile ? 1 : 2;
  if (files.size() < wanted) {
    throw UsageError(oneFile     ? command + " 缺少存档文件"
                     : importing ? "import 需要存档文件和表格文件两个参数"
                                 : "restore 需要存档文件和备份文件两个参数");
  }
  if (files.size() > wanted) throw UsageError("多余的参数“" + files[wanted] + "”");
  parsed.file = PathFromText(files[0]);
  if (importing) parsed.table = PathFromText(files[1]);
  if (parsed.command == Command::Restore) parsed.copy = PathFromText(files[1]);
  return parsed;
}

}  // namespace san8
