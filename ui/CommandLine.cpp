#include "CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCoreApplication>

#include "CodeTables.h"
#include "NativePath.h"
#include "QtChineseTexts.h"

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
  parser_.setApplicationDescription(
      QStringLiteral("三国志 8 中文版人物编辑器：修改游戏存档 svd_sys.sav 中人物的姓名、能力、"
                     "技能和战法。"));
  // Qt's options are written with one dash and a whole word (-platform xcb), and so may ours.
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("显示这段说明后退出。"));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("显示版本和码表所在的文件夹后退出。"));
  parser_.addOption(help);
  parser_.addOption(version);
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
  parser_.addPositionalArgument(
      QStringLiteral("文件"),
      QStringLiteral("启动后打开的人物数据文件（通常是 svd_sys.sav），不再到常见的位置寻找。"),
      QStringLiteral("[文件]"));

  if (!parser_.parse(arguments)) {
    action_ = Action::kRefuse;
    error_ = parser_.errorText();
    return;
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
    error_ = QStringLiteral("只能打开一个文件，却给出了 %1 个。").arg(files.size());
    return;
  }
  if (!files.isEmpty()) file_ = NativePath::FromQt(files.first());
}

std::optional<int> CommandLine::ReadAtStart(int& argc, char** argv,
                                            std::optional<std::filesystem::path>& file) {
  const QCoreApplication core(argc, argv);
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
  QString text = QStringLiteral("san8editor " SAN8_VERSION "\n");
  OpenCodeTables(tableFolders);
  const std::vector<std::filesystem::path> files = OpenedCodeTableFiles();
  if (files.size() == 2 && files[0].parent_path() == files[1].parent_path()) {
    return text + QStringLiteral("码表：%1\n").arg(NativePath::ToQt(files[0].parent_path()));
  }
  // One line for each table: where it was found, or where it was looked for in vain.
  QStringList looked;
  for (const std::filesystem::path& folder : tableFolders) looked << NativePath::ToQt(folder);
  const std::vector<std::string> missing = MissingCodeTables();
  std::size_t found = 0;
  for (const char* name : {kBig5ToGbkTableName, kGbkToBig5TableName}) {
    text += QStringLiteral("码表 %1：").arg(QString::fromLatin1(name));
    if (std::find(missing.begin(), missing.end(), name) != missing.end()) {
      text += QStringLiteral("没有找到（找过：%1）\n").arg(looked.join(QStringLiteral("、")));
    } else {
      text += NativePath::ToQt(files[found++]) + QLatin1Char('\n');
    }
  }
  return text;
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
