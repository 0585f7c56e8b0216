#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace san8 {

// What a command line of san8roster asks for.
struct RosterArguments {
  enum class Command { Help, Export, Import, Backups, Restore, Diff };

  Command command = Command::Help;
  std::filesystem::path file;                     // the game's data file
  std::optional<std::filesystem::path> output;    // export: -o, else standard output
  std::filesystem::path table;                    // import: the CSV to read
  std::filesystem::path copy;                     // restore: the backup to put back
  std::filesystem::path other;                    // diff: the file compared with
  bool csv = false;                               // diff: --csv, a table of the fields
  std::optional<std::vector<std::int32_t>> onto;  // import: --onto 3,7,9, the slots in order
  bool dryRun = false;                            // import: --dry-run
  bool traditional = false;                       // export, import, diff: --traditional
  bool force = false;     // restore: --force, for a copy with no character or another header
  bool realFile = false;  // every command: --real-file, the file itself, not the game's copy

  // The arguments after the program's name, as UTF-8. Throws UsageError when they make no command.
  static RosterArguments Parse(const std::vector<std::string>& args);

  // The help text (UTF-8, in the language of the run), and its first lines, the usage.
  static std::string Help();
  static std::string Usage();
};

}  // namespace san8
