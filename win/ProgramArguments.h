#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace san8::win {

// The Windows window's command line: san8editor.exe [-h|--help] [-v|--version] [FILE].
class ProgramArguments {
 public:
  enum class Action { kOpenWindow, kShowHelp, kShowVersion, kRefuse };

  // The arguments after the program's own name.
  explicit ProgramArguments(const std::vector<std::wstring>& arguments);
  // The process's own command line.
  static ProgramArguments OfProcess();

  Action action() const { return action_; }
  const std::optional<std::filesystem::path>& file() const { return file_; }
  // UTF-8.
  const std::string& ErrorText() const { return error_; }
  static std::string HelpText();

  // Prints what a help, version or refusal line asks for (the version with the tables looked
  // for where the editor looks) and gives the exit status.
  int Answer() const;

 private:
  Action action_ = Action::kOpenWindow;
  std::optional<std::filesystem::path> file_;
  std::string error_;
};

// Writes UTF-8 text where the program's output goes: into a file or pipe it was sent to as
// UTF-8, else into the console it was started from, in UTF-16 so the Chinese shows whatever the
// console's code page. A window program has no console of its own.
void PrintToConsole(bool error, const std::string& text);

}  // namespace san8::win
