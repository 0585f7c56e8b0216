#include "CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCoreApplication>

#include "CodeTables.h"
#include "CommandLineText.h"
#include "LanguageChoice.h"
#include "NativePath.h"
#include "QtChineseTexts.h"
#include "QtText.h"

namespace san8 {

namespace {

// Qt's own options for the window system and the widgets, which the application object takes
// from the line after us. Those that carry a value, then those that do not.
constexpr const char* kQtValueOptions[] = {"platform",
                                           "platformpluginpath",
                                           "platformtheme",
                                           "plugin",
                                           "qwindowgeometry",
                                           "geometry",
                                           "qwindowtitle",
                                           "title",
                                           "qwindowicon",
                                           "icon",
                                           "session",
                                           "display",
                                           "name",
                                           "visual",
                                           "style",
                                           "stylesheet",
                                           "qmljsdebugger"};
constexpr const char* kQtFlagOptions[] = {"reverse", "nograb",      "dograb",
                                          "sync",    "widgetcount", "testability"};

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toUtf8().constData(), stream);
  std::fflush(stream);
}

}  // namespace

CommandLine::CommandLine(const QStringList& arguments) {
  parser_.setApplicationDescription(QtText(TextId::HelpDescription));
  // Qt's options are written with one dash and a whole word (-platform xcb), and so may ours.
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QtText(TextId::HelpOption));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QtText(TextId::VersionOption));
  const QCommandLineOption language(QStringLiteral("language"), QtText(TextId::LanguageOption),
                                    QtText(TextId::LanguageValue));
  parser_.addOption(help);
  parser_.addOption(version);
  parser_.addOption(language);
  for (const char* name : kQtValueOptions) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser_.addOption(option);
  }
  for (const char* name : kQtFlagOptions) {
    QCommandLineOption option(QString::fromLatin1(name), QString());
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser_.addOption(option);
  }
  parser_.addPositionalArgument(QtText(TextId::FileArgument), QtText(TextId::FileDescription),
                                QtText(TextId::FileSyntax));

  if (!parser_.parse(arguments)) {
    action_ = Action::kRefuse;
    error_ = parser_.errorText();
    return;
  }
  // A language the program does not speak is refused like any bad option.
  if (parser_.isSet(language)) {
    const QString named = parser_.value(language);
    language_ = LanguageNamed(named.toStdString());
    if (!language_) {
      action_ = Action::kRefuse;
      error_ = QString::fromStdString(command_line::UnknownLanguage(named.toStdString()));
      return;
    }
  }
  if (parser_.isSet(help)) {
    action_ = Action::kShowHelp;
    return;
  }
  if (parser_.isSet(version)) {
    action_ = Action::kShowVersion;
    return;
  }
  const QStringList files = parser_.positionalArguments();
  if (files.size() > 1) {
    action_ = Action::kRefuse;
    error_ = QString::fromStdString(command_line::TooManyFiles(files.size()));
    return;
  }
  if (!files.isEmpty()) file_ = NativePath::FromQt(files.first());
}

std::optional<int> CommandLine::ReadAtStart(int& argc, char** argv,
                                            std::optional<std::filesystem::path>& file) {
  const QCoreApplication core(argc, argv);
  // Before any answer too: the help is given in the language of the run, so the line is read
  // once for the language, then again with its texts. A language named on the line is for this
  // run only, and is not remembered.
  LanguageChoice::AtStart(CommandLine(QCoreApplication::arguments()).language());
  // The parser's own words ("用法：", "选项：") in Chinese, as in the window.
  const std::unique_ptr<QTranslator> qtTexts = QtChineseTexts::Load(QtChineseTexts::Folders());
  if (qtTexts) QCoreApplication::installTranslator(qtTexts.get());
  const CommandLine line(QCoreApplication::arguments());
  if (line.action() != Action::kOpenWindow) return line.Answer();
  file = line.file();
  return std::nullopt;
}

QString CommandLine::HelpText() const { return parser_.helpText(); }

QString CommandLine::VersionText(const std::vector<std::filesystem::path>& tableFolders) {
  return QString::fromStdString(command_line::VersionText(tableFolders));
}

int CommandLine::Answer() const {
  switch (action_) {
    case Action::kShowHelp:
      Print(stdout, HelpText());
      return EXIT_SUCCESS;
    case Action::kShowVersion:
      Print(stdout, VersionText(CodeTableFolders()));
      return EXIT_SUCCESS;
    case Action::kRefuse:
      Print(stderr, error_ + QStringLiteral("\n\n") + HelpText());
      return EXIT_FAILURE;
    case Action::kOpenWindow:
      break;
  }
  return EXIT_SUCCESS;
}

}  // namespace san8
