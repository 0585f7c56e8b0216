#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace san8 {

// What the editor's command line says (UTF-8), for every window's --help, --version and refusal.
namespace command_line {

inline constexpr const char* kDescription =
    "三国志 8 中文版人物编辑器：修改游戏存档 svd_sys.sav 中人物的姓名、能力、技能和战法。";
inline constexpr const char* kHelpOption = "显示这段说明后退出。";
inline constexpr const char* kVersionOption = "显示版本和码表所在的文件夹后退出。";
inline constexpr const char* kFileArgument = "文件";
inline constexpr const char* kFileSyntax = "[文件]";
inline constexpr const char* kFileDescription =
    "启动后打开的人物数据文件（通常是 svd_sys.sav），不再到常见的位置寻找。";

inline constexpr const char* kLanguageOption =
    "这次运行用的中文：zh_CN 简体（默认），zh_TW 繁体（姓名按游戏里的繁体字显示和输入）。";
inline constexpr const char* kLanguageValue = "语言";

// The refusal of a --language that names no language the program speaks, or none at all.
std::string UnknownLanguage(std::string_view value);
std::string MissingLanguage();

// The refusal of a line that names more than one file.
std::string TooManyFiles(std::size_t count);

// The version, then the folder the code tables were loaded from out of `tableFolders`, or, for
// each table, the file it came from, that the program's own copy was used, or that it was not
// found and where it was looked for. Opens the tables.
std::string VersionText(const std::vector<std::filesystem::path>& tableFolders);

}  // namespace command_line

}  // namespace san8
