/*
 * Makes the texts the command line answers with: the complaints about its arguments and the
 * version text. The version text also opens the code tables and reports where each came from, so
 * asking for it has that effect on the program.
 */
#include "CommandLineText.h"

#include <algorithm>

#include "CodeTables.h"
#include "FileError.h"

namespace san8::command_line {

std::string UnknownLanguage(std::string_view value) { return Tr(TextId::UnknownLanguage, {value}); }

std::string MissingLanguage() { return std::string(Tr(TextId::MissingLanguage)); }

std::string TooManyFiles(std::size_t count) {
  return Tr(TextId::TooManyFiles, {std::to_string(count)});
}

std::string VersionText(const std::vector<std::filesystem::path>& tableFolders) {
  std::string text = "san8editor " SAN8_VERSION "\n";
  // The lists read below describe what this call opened, so it must come first.
  OpenCodeTables(tableFolders);
  const std::vector<std::filesystem::path> files = OpenedCodeTableFiles();
  // Both tables from one folder need just one line.
  if (files.size() == 2 && files[0].parent_path() == files[1].parent_path()) {
    return text + Tr(TextId::TablesFolder, {PathText(files[0].parent_path())});
  }
  // One line for each table: where it was found, or where it was looked for in vain.
  std::string looked;
  std::vector<std::filesystem::path> named;
  for (const std::filesystem::path& folder : tableFolders) {
    // The working folder is often the program's own: said once.
    if (std::find(named.begin(), named.end(), folder) != named.end()) continue;
    named.push_back(folder);
    if (!looked.empty()) looked += Tr(TextId::ListSeparator);
    looked += PathText(folder);
  }
  const std::vector<std::string> missing = MissingCodeTables();
  const std::vector<std::string> builtIn = BuiltInCodeTablesInUse();
  const auto has = [](const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  std::size_t found = 0;
  for (const char* name : {kBig5ToGbkTableName, kGbkToBig5TableName}) {
    text += Tr(TextId::TableLine, {name});
    if (has(missing, name)) {
      text += Tr(TextId::TableNotFound, {looked});
    } else if (has(builtIn, name)) {
      text += Tr(TextId::TableBuiltIn, {looked});
    } else {
      // `files` is taken to hold just the tables read from a file, in this loop's order, so
      // `found` moves on only here: with the first table built in, the second takes files[0].
      text += PathText(files[found++]) + "\n";
    }
  }
  return text;
}

}  // namespace san8::command_line
