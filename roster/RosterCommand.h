#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Clock.h"
#include "ImportPlan.h"
#include "RosterArguments.h"

namespace san8 {

// san8roster: runs a command line, writing the table or the report to `out` and every error to
// `err`, and gives the exit status.
class RosterCommand {
 public:
  static constexpr int kDone = 0;
  static constexpr int kFailed = 1;  // bad input, a file that does not open, a failed write
  static constexpr int kBadUsage = 2;
  // diff answers as `diff` does: the same, different, or trouble.
  static constexpr int kSame = 0;
  static constexpr int kDiffer = 1;
  static constexpr int kTrouble = 2;

  // `clock` names the backup copies; `tableFolders`, when given, replaces the usual places the
  // code tables are looked for.
  RosterCommand(std::ostream& out, std::ostream& err, const Clock& clock,
                std::optional<std::vector<std::filesystem::path>> tableFolders = std::nullopt);

  // The arguments after the program's name.
  int Main(const std::vector<std::string>& args);
  int Run(const RosterArguments& arguments);

 private:
  int Export(const RosterArguments& arguments);
  int Import(const RosterArguments& arguments);
  int Backups(const RosterArguments& arguments);
  int Restore(const RosterArguments& arguments);
  int Diff(const RosterArguments& arguments);
  // Opens the code tables; tells which are missing when `tellMissing`.
  void OpenTables(bool tellMissing);
  void Print(const ImportChange& change);
  // Flushes the report; false, after saying so on the error stream, when it could not all be
  // written.
  bool Reported();

  std::ostream& out_;
  std::ostream& err_;
  const Clock& clock_;
  std::optional<std::vector<std::filesystem::path>> tableFolders_;
};

}  // namespace san8
