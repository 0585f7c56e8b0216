#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "ConversionTable.h"

namespace san8 {

inline constexpr const char* kBig5ToGbkTableName = "pureBig52GBKSbyOrder.txt";
inline constexpr const char* kGbkToBig5TableName = "pureGBK2Big5byOrder.txt";

// Opens both tables once for the whole run. Each is looked for in the current working
// directory, then beside the executable, then in <executable's folder>/../share/san8editor.
void OpenCodeTables();
// The same with an explicit list of folders, tried in order (for tests and tools).
void OpenCodeTables(const std::vector<std::filesystem::path>& folders);

// The folders OpenCodeTables() searches, in order: the current working directory, then, where
// the system tells the executable's folder, that folder and ../share/san8editor beside it.
std::vector<std::filesystem::path> CodeTableFolders();

// Copies of the tables the program carries inside itself (a Windows program's resources), used
// by every later OpenCodeTables for a table no folder has. The bytes must outlive the tables.
// Empty spans take the copies away again.
void SetBuiltInCodeTables(std::span<const std::uint8_t> big5ToGbk,
                          std::span<const std::uint8_t> gbkToBig5);

// File names of the tables the last OpenCodeTables took from the built-in copies.
std::vector<std::string> BuiltInCodeTablesInUse();

// File names of the tables that were not found by the last OpenCodeTables, in a folder or built
// in; empty when both are open.
std::vector<std::string> MissingCodeTables();

// The files the last OpenCodeTables opened, Big5 to GBK first; a table not found has none.
std::vector<std::filesystem::path> OpenedCodeTableFiles();

// The process-wide tables; null when absent.
ConversionTable* Big5ToGbkTable();
ConversionTable* GbkToBig5Table();

}  // namespace san8
