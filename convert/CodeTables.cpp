#include "CodeTables.h"

#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "ProgramFile.h"

namespace san8 {
namespace {

std::unique_ptr<ConversionTable>& Big5ToGbkSlot() {
  static std::unique_ptr<ConversionTable> table;
  return table;
}

std::unique_ptr<ConversionTable>& GbkToBig5Slot() {
  static std::unique_ptr<ConversionTable> table;
  return table;
}

// Where the last OpenCodeTables found each table; empty for one not found.
std::filesystem::path& Big5ToGbkFile() {
  static std::filesystem::path file;
  return file;
}

std::filesystem::path& GbkToBig5File() {
  static std::filesystem::path file;
  return file;
}

struct BuiltIn {
  std::span<const std::uint8_t> bytes;
  bool inUse = false;
};

BuiltIn& Big5ToGbkBuiltIn() {
  static BuiltIn builtIn;
  return builtIn;
}

BuiltIn& GbkToBig5BuiltIn() {
  static BuiltIn builtIn;
  return builtIn;
}

// A file in the folders first, so a table put beside the program replaces the built-in one.
std::unique_ptr<ConversionTable> FindTable(const std::vector<std::filesystem::path>& folders,
                                           const char* name, std::filesystem::path& found,
                                           BuiltIn& builtIn) {
  found.clear();
  builtIn.inUse = false;
  for (const auto& folder : folders) {
    if (auto table = ConversionTable::Open(folder / name)) {
      found = folder / name;
      return table;
    }
  }
  if (builtIn.bytes.empty()) return nullptr;
  builtIn.inUse = true;
  return ConversionTable::InMemory(builtIn.bytes.data(), builtIn.bytes.size());
}

// The folder of the running program, where the system tells it.
std::optional<std::filesystem::path> ProgramFolder() {
  if (const auto program = RunningProgramFile()) return program->parent_path();
  return std::nullopt;
}

}  // namespace

std::vector<std::filesystem::path> CodeTableFolders() {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  // A program started from a desktop menu has the home folder as its working directory, so
  // the working directory alone is not enough.
  auto cwd = std::filesystem::current_path(error);
  if (!error) folders.push_back(cwd);
  if (const std::optional<std::filesystem::path> program = ProgramFolder()) {
    folders.push_back(*program);
    // An installed tree keeps the tables where the install put them relative to the program
    // (<prefix>/bin and <prefix>/share/san8editor), wherever the tree was put.
    constexpr std::string_view kInstalled = SAN8_TABLES_FROM_PROGRAM;
    if (!kInstalled.empty()) folders.push_back((*program / kInstalled).lexically_normal());
  }
  return folders;
}

void OpenCodeTables() { OpenCodeTables(CodeTableFolders()); }

void OpenCodeTables(const std::vector<std::filesystem::path>& folders) {
  // Opening again replaces the tables; a table not found this time is absent afterwards.
  Big5ToGbkSlot() = FindTable(folders, kBig5ToGbkTableName, Big5ToGbkFile(), Big5ToGbkBuiltIn());
  GbkToBig5Slot() = FindTable(folders, kGbkToBig5TableName, GbkToBig5File(), GbkToBig5BuiltIn());
}

void SetBuiltInCodeTables(std::span<const std::uint8_t> big5ToGbk,
                          std::span<const std::uint8_t> gbkToBig5) {
  Big5ToGbkBuiltIn().bytes = big5ToGbk;
  GbkToBig5BuiltIn().bytes = gbkToBig5;
}

std::vector<std::string> BuiltInCodeTablesInUse() {
  std::vector<std::string> names;
  if (Big5ToGbkBuiltIn().inUse) names.emplace_back(kBig5ToGbkTableName);
  if (GbkToBig5BuiltIn().inUse) names.emplace_back(kGbkToBig5TableName);
  return names;
}

std::vector<std::string> MissingCodeTables() {
  std::vector<std::string> missing;
  if (!Big5ToGbkSlot()) missing.emplace_back(kBig5ToGbkTableName);
  if (!GbkToBig5Slot()) missing.emplace_back(kGbkToBig5TableName);
  return missing;
}

std::vector<std::filesystem::path> OpenedCodeTableFiles() {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path* file : {&Big5ToGbkFile(), &GbkToBig5File()}) {
    if (!file->empty()) files.push_back(*file);
  }
  return files;
}

ConversionTable* Big5ToGbkTable() { return Big5ToGbkSlot().get(); }

ConversionTable* GbkToBig5Table() { return GbkToBig5Slot().get(); }

}  // namespace san8
