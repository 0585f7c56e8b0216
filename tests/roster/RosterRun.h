#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace san8::test {

// One run of san8roster's command, as the program runs it, with its streams captured.
struct RosterRun {
  int status = -1;
  std::string out;
  std::string err;

  // Runs the command line `args` (after the program's name) over the code tables in
  // `tableFolder`; backup copies are named by a clock that stands still.
  static RosterRun Of(const std::vector<std::string>& args,
                      const std::filesystem::path& tableFolder);
};

}  // namespace san8::test
