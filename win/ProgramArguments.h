#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Language.h"

namespace san8::win {

// The Windows window's command line: san8editor.exe [-h|--help] [-v|--version]
// [--language zh_CN|zh_TW] [FILE].
class ProgramArguments {
 public:
  enum class Action { kOpenWindow, kShowHelp, kShowVersion, kRefuse };

  // The arguments after the program's own name.
  explicit ProgramArguments(const std::vector<std::wstring>& arguments);
  // The process's own command line.
  static ProgramArguments OfProcess();

  Action action() const { return action_; }
  const std::optional<std::filesystem::path>& file() const { return file_; }
  // The language --language names for this run, if it names one.
  std::optional<Language> language() const { return language_; }
  // UTF-8.
  const std::string& ErrorText() const { return error_; }
  static std::string HelpText();

  // Answers a help, version or refusal line (the version with the tables looked for where the
  // editor looks) where the player sees it, and gives the exit status. With no output to
  // write to, the answer shows in a message box titled `title`.
  int Answer(const std::string& title) const;

 private:
  Action action_ = Action::kOpenWindow;
  std::optional<std::filesystem::path> file_;
  std::optional<Language> language_;
  std::string error_;
};

// Where the answer to a command line goes: into a file or pipe the output was sent to, else
// into the console the program was started from; a program started from Explorer, a shortcut
// or a file association has neither, and answers in a message box.
enum class AnswerPlace { kRedirected, kConsole, kMessageBox };
AnswerPlace PlaceOfAnswer(bool outputRedirected, bool consoleAttached);

// Writes UTF-8 text where the program's output goes: into a file or pipe it was sent to as
// UTF-8, else into the console it was started from, in UTF-16 so the Chinese shows whatever the
// console's code page. A window program has no console of its own. False, writing nothing,
// when there is neither.
bool PrintToConsole(bool error, const std::string& text);

}  // namespace san8::win
