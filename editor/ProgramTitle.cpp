/*
 * Derives a title from a path and a notice from a list of file names.
 */
#include "ProgramTitle.h"

#include "FileError.h"
#include "Texts.h"

namespace san8 {

std::string ProgramTitle(const std::filesystem::path& executable) {
  std::string name = PathText(executable.filename());
  name = name.substr(0, name.find('.'));
  // Starts at 1 to keep the first letter's case; only ASCII letters change, so multi-byte UTF-8
  // characters stay whole.
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
  }
  return name;
}

std::string MissingTablesNotice(const std::vector<std::string>& missing) {
  if (missing.empty()) return {};
  std::string files;
  for (const std::string& name : missing)
    files += (files.empty() ? "" : std::string(Tr(TextId::ListSeparator))) + name;
  return Tr(TextId::MissingTables, {files});
}

}  // namespace san8
