#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include "Language.h"

namespace san8 {

// The program's command line: san8editor [-h|--help] [-v|--version] [--language zh_CN|zh_TW]
// [FILE]. It is read before
// the window system is started, so that the answers to --help and --version, and to a line
// that is not understood, need no display.
class CommandLine {
 public:
  enum class Action {
    kOpenWindow,   // start the editor, opening file() if there is one
    kShowHelp,     // print the usage, exit 0
    kShowVersion,  // print the version and where the code tables are, exit 0
    kRefuse,       // print what is wrong and the usage, exit non-zero, no window
  };

  // The program's entry: reads its command line before the window system starts, with an
  // application object of its own that lives only for this. Gives the exit status when the
  // line has been answered (help, version, refusal); else nothing, and `file` is the file
  // named, if any. Sets the language of the run: the one named on the line, else the one
  // remembered, else the system's.
  static std::optional<int> ReadAtStart(int& argc, char** argv,
                                        std::optional<std::filesystem::path>& file);

  // `arguments` as the program got them, its own name first. Qt's own options for the window
  // system (-platform, -style, ...) are let through for the application object to take.
  explicit CommandLine(const QStringList& arguments);

  Action action() const { return action_; }
  // The file named on the line, for kOpenWindow.
  const std::optional<std::filesystem::path>& file() const { return file_; }
  // The language --language names for this run, if it names one.
  std::optional<Language> language() const { return language_; }

  // The usage, as --help prints it. The program's name in it comes from the application
  // object, when there is one.
  QString HelpText() const;
  // What is wrong with the line, for kRefuse.
  const QString& ErrorText() const { return error_; }
  // The version, then the folder the code tables were loaded from out of `tableFolders`, or
  // which were not found and where they were looked for. Opens the tables.
  static QString VersionText(const std::vector<std::filesystem::path>& tableFolders);

  // Prints what a kShowHelp, kShowVersion or kRefuse line asks for (the version with the
  // tables looked for where the editor looks) and gives the program's exit status.
  int Answer() const;

 private:
  QCommandLineParser parser_;
  Action action_ = Action::kOpenWindow;
  std::optional<std::filesystem::path> file_;
  std::optional<Language> language_;
  QString error_;
};

}  // namespace san8
