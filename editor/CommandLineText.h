#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Texts.h"

namespace san8 {

// What the editor's command line says (UTF-8), for every window's --help, --version and refusal.
namespace command_line {

// The texts of --help are in the table (HelpDescription, HelpOption ...).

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
