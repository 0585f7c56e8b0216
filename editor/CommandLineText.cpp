#include "CommandLineText.h"

#include <algorithm>

#include "CodeTables.h"
#include "FileError.h"

namespace san8::command_line {

std::string UnknownLanguage(std::string_view value) {
  return "不认识的语言“" + std::string(value) + "”：应是 zh_CN（简体中文）或 zh_TW（繁体中文）。";
}

std::string MissingLanguage() { return "--language 后面缺少语言：应是 zh_CN 或 zh_TW。"; }

std::string TooManyFiles(std::size_t count) {
  return "只能打开一个文件，却给出了 " + std::to_string(count) + " 个。";
}

std::string VersionText(const std::vector<std::filesystem::path>& tableFolders) {
  std::string text = "san8editor " SAN8_VERSION "\n";
  OpenCodeTables(tableFolders);
  const std::vector<std::filesystem::path> files = OpenedCodeTableFiles();
  if (files.size() == 2 && files[0].parent_path() == files[1].parent_path()) {
    return text + "码表：" + PathText(files[0].parent_path()) + "\n";
  }
  // One line for each table: where it was found, or where it was looked for in vain.
  std::string looked;
  std::vector<std::filesystem::path> named;
  for (const std::filesystem::path& folder : tableFolders) {
    // The working folder is often the program's own: said once.
    if (std::find(named.begin(), named.end(), folder) != named.end()) continue;
    named.push_back(folder);
    if (!looked.empty()) looked += "、";
    looked += PathText(folder);
  }
  const std::vector<std::string> missing = MissingCodeTables();
  const std::vector<std::string> builtIn = BuiltInCodeTablesInUse();
  const auto has = [](const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  std::size_t found = 0;
  for (const char* name : {kBig5ToGbkTableName, kGbkToBig5TableName}) {
    text += std::string("码表 ") + name + "：";
    if (has(missing, name)) {
      text += "没有找到（找过：" + looked + "）\n";
    } else if (has(builtIn, name)) {
      text += "程序内置（找过：" + looked + "）\n";
    } else {
      text += PathText(files[found++]) + "\n";
    }
  }
  return text;
}

}  // namespace san8::command_line
