// The command line: what it asks for, and the program's answers where there is no display.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QProcess>
#include <QProcessEnvironment>

#include "CodeTableBuilder.h"
#include "CodeTables.h"
#include "CommandLine.h"
#include "QtPath.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;
using Action = CommandLine::Action;

// Action, file and complaint are checked together for each row, so a line that opens no window
// also has to give up its file: "a.sav b.sav" must leave file() empty, as must "x.sav -h".
TEST(CommandLine, TellsWhatTheLineAsksFor) {
  struct Case {
    const char* what;
    QStringList arguments;  // after the program's name
    Action action;
    std::optional<std::string> file;
    // Empty means that no complaint may be made; otherwise ErrorText() has to contain these words,
    // not equal them.
    const char* error;  // words of the complaint
  };
  const Case cases[] = {
      {"nothing", {}, Action::kOpenWindow, std::nullopt, ""},
      {"a file", {"/games/svd_sys.sav"}, Action::kOpenWindow, "/games/svd_sys.sav", ""},
      {"a relative file", {"save/svd_sys.sav"}, Action::kOpenWindow, "save/svd_sys.sav", ""},
      {"a file with Chinese in its path",
       {"/存档/svd_sys.sav"},
       Action::kOpenWindow,
       "/存档/svd_sys.sav",
       ""},
      {"a file whose name starts with a dash",
       {"--", "-odd.sav"},
       Action::kOpenWindow,
       "-odd.sav",
       ""},
      {"--help", {"--help"}, Action::kShowHelp, std::nullopt, ""},
      {"-h with a file", {"x.sav", "-h"}, Action::kShowHelp, std::nullopt, ""},
      {"--version", {"--version"}, Action::kShowVersion, std::nullopt, ""},
      {"-v", {"-v"}, Action::kShowVersion, std::nullopt, ""},
      {"help before version", {"-v", "--help"}, Action::kShowHelp, std::nullopt, ""},
      {"an unknown option", {"--bogus"}, Action::kRefuse, std::nullopt, "bogus"},
      {"an unknown short option", {"-x", "a.sav"}, Action::kRefuse, std::nullopt, "x"},
      {"two files", {"a.sav", "b.sav"}, Action::kRefuse, std::nullopt, "只能打开一个文件"},
      {"Qt's own options pass",
       {"-platform", "offscreen", "-style=fusion", "-reverse", "a.sav"},
       Action::kOpenWindow,
       "a.sav",
       ""},
      {"a Qt option without its value", {"-platform"}, Action::kRefuse, std::nullopt, "platform"},
      {"a language", {"--language", "zh_TW", "a.sav"}, Action::kOpenWindow, "a.sav", ""},
      {"a language as Qt writes options",
       {"-language=zh-cn"},
       Action::kOpenWindow,
       std::nullopt,
       ""},
      {"a language the program does not speak",
       {"--language", "en_US"},
       Action::kRefuse,
       std::nullopt,
       "不认识的语言“en_US”"},
      {"a language missing", {"--language"}, Action::kRefuse, std::nullopt, "language"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The program's name goes in front because the constructor takes the whole argument list, as
    // argv has it.
    const CommandLine line(QStringList{"san8editor"} + c.arguments);
    EXPECT_EQ(line.action(), c.action);
    // A language goes with a window to open, so help, version and refusal must report none.
    if (line.action() != Action::kOpenWindow) {
      EXPECT_FALSE(line.language().has_value());
    }
    // A row without a file requires an empty optional, not an empty path.
    EXPECT_EQ(line.file(), c.file ? std::optional<fs::path>(fs::path(*c.file)) : std::nullopt);
    if (*c.error == '\0') {
      EXPECT_TRUE(line.ErrorText().isEmpty()) << line.ErrorText().toStdString();
    } else {
      EXPECT_TRUE(line.ErrorText().contains(QString::fromUtf8(c.error)))
          << line.ErrorText().toStdString();
    }
  }
}

// Without the option the language stays empty instead of falling to a default. Case does not
// matter, nor whether a hyphen or an underscore is used, so ZH-TW is taken as zh_TW; zh_HK counts
// as Traditional too.
TEST(CommandLine, TellsTheLanguageOfTheRun) {
  const struct {
    QStringList arguments;
    std::optional<Language> language;
  } cases[] = {
      {{}, std::nullopt},
      {{"--language", "zh_TW"}, Language::Traditional},
      {{"--language=zh_HK"}, Language::Traditional},
      {{"--language", "zh_CN", "a.sav"}, Language::Simplified},
      {{"-language", "ZH-TW"}, Language::Traditional},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    EXPECT_EQ(CommandLine(QStringList{"san8editor"} + c.arguments).language(), c.language);
  }
}

// Qt's options are accepted when parsed, as the -platform row above shows, yet must not be listed
// here; the absence of "platform" stands for the rest.
TEST(CommandLine, TheHelpNamesEveryOptionInChineseAndHidesQtsOwn) {
  const QString help = CommandLine(QStringList{"san8editor"}).HelpText();
  for (const char* words :
       {"-h, --help", "显示这段说明后退出", "-v, --version", "显示版本和码表所在的文件夹后退出",
        "[文件]", "svd_sys.sav", "--language <语言>", "zh_TW 繁体"}) {
    EXPECT_TRUE(help.contains(QString::fromUtf8(words))) << words << "\n" << help.toStdString();
  }
  EXPECT_FALSE(help.contains(QStringLiteral("platform"))) << help.toStdString();
}

// Each table is searched for by itself, folder by folder, and the first hit counts: with both
// tables in both folders the answer names {first}. One line is enough when both come from one
// folder; otherwise each table gets its own line, with its full path or the folders searched.
TEST(CommandLine, TheVersionSaysWhereTheTablesWereLoadedFrom) {
  struct Case {
    const char* what;
    bool big5InFirst, gbkInFirst, big5InSecond, gbkInSecond;
    std::vector<std::string> lines;  // after the version; {first}, {second} stand for folders
  };
  const std::string big5 = kBig5ToGbkTableName;
  const std::string gbk = kGbkToBig5TableName;
  const Case cases[] = {
      {"both in the first folder", true, true, true, true, {"码表：{first}"}},
      {"both in the second folder", false, false, true, true, {"码表：{second}"}},
      {"one in each",
       true,
       false,
       false,
       true,
       {"码表 " + big5 + "：{first}/" + big5, "码表 " + gbk + "：{second}/" + gbk}},
      {"one missing",
       false,
       false,
       true,
       false,
       {"码表 " + big5 + "：{second}/" + big5,
        "码表 " + gbk + "：没有找到（找过：{first}、{second}）"}},
      {"none",
       false,
       false,
       false,
       false,
       {"码表 " + big5 + "：没有找到（找过：{first}、{second}）",
        "码表 " + gbk + "：没有找到（找过：{first}、{second}）"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps tables copied for an earlier one from being found. Both
    // tables are built in made, which is not searched, and then copied to where the case wants
    // them.
    TempFolder temp;
    const fs::path made = temp.path() / "made";
    const fs::path first = temp.path() / "first";
    const fs::path second = temp.path() / "second";
    for (const fs::path& folder : {made, first, second}) fs::create_directories(folder);
    CodeTableBuilder().Write(made);
    if (c.big5InFirst) fs::copy(made / big5, first);
    if (c.gbkInFirst) fs::copy(made / gbk, first);
    if (c.big5InSecond) fs::copy(made / big5, second);
    if (c.gbkInSecond) fs::copy(made / gbk, second);

    QString expected = QStringLiteral("san8editor " SAN8_VERSION "\n");
    for (const std::string& line : c.lines) {
      expected += QString::fromStdString(line)
                      .replace(QStringLiteral("{first}"), QtPath(first))
                      .replace(QStringLiteral("{second}"), QtPath(second)) +
                  QLatin1Char('\n');
    }
    EXPECT_EQ(CommandLine::VersionText({first, second}).toStdString(), expected.toStdString());
  }
  // OpenCodeTables() takes no object, so what it opens outlasts a test; the empty list keeps this
  // test's folders from carrying over into later ones.
  OpenCodeTables(std::vector<fs::path>{});
}

// ---- the program itself, started without any display ------------------------------------

struct ProgramRun {
  // Stays -1 for a run that timed out or crashed, which sets it apart from a refusal's nonzero
  // code.
  int exitCode = -1;
  QString out;
  QString err;
};

ProgramRun RunEditor(const QStringList& arguments, const fs::path& workingFolder) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Removed from the child's copy of the environment alone. Without QT_QPA_PLATFORM among them, an
  // offscreen setting made for the tests would reach the editor, and a run that wrongly needs a
  // display could still pass.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(QtPath(workingFolder));
  process.start(QStringLiteral(SAN8_EDITOR), arguments);
  ProgramRun run;
  // Waits twenty seconds at most; false also comes back when the program could not start. The
  // second wait lets the killed process end before QProcess is destroyed. ADD_FAILURE is used
  // because a fatal assertion cannot return from a function with a result.
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "the program did not end";
    return run;
  }
  // exitCode() means something only after a normal exit, so a crash is mapped to -1.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

TEST(CommandLine, TheProgramAnswersWithoutADisplay) {
  // The tables are expected in the editor's own folder, so this path is also what --version has to
  // print.
  const fs::path program = fs::path(SAN8_EDITOR).parent_path();
  struct Case {
    const char* what;
    QStringList arguments;
    bool succeeds;
    QString out;  // exactly, when not empty
    // Words that must appear somewhere in the stream, in no set order; an empty list checks
    // nothing.
    std::vector<const char*> outWords;
    std::vector<const char*> errWords;
  };
  const QString version =
      QStringLiteral("san8editor " SAN8_VERSION "\n码表：%1\n").arg(QtPath(program));
  const Case cases[] = {
      {"--version", {"--version"}, true, version, {}, {}},
      {"-v", {"-v"}, true, version, {}, {}},
      {"--help", {"--help"}, true, {}, {"--version", "显示这段说明后退出", "[文件]"}, {}},
      {"an unknown option", {"--bogus", "x.sav"}, false, {}, {}, {"bogus", "--version", "[文件]"}},
      {"two files", {"a.sav", "b.sav"}, false, {}, {}, {"只能打开一个文件", "--help"}},
      {"a language the program does not speak",
       {"--language", "fr"},
       false,
       {},
       {},
       {"不认识的语言“fr”", "--language"}},
      // Asked for traditional Chinese, the answers are in it, Qt's own words of the help too.
      {"a language with the version",
       {"--language", "zh_TW", "--version"},
       true,
       QStringLiteral("san8editor " SAN8_VERSION "\n對照表：%1\n").arg(QtPath(program)),
       {},
       {}},
      {"a language with the help",
       {"--language=zh_TW", "--help"},
       true,
       {},
       {"顯示這段說明後結束", "[檔案]", "選項："},
       {}},
      {"a language with a refusal",
       {"--language", "zh_TW", "a.sav", "b.sav"},
       false,
       {},
       {},
       {"只能開啟一個檔案", "--help"}},
  };
  // A working folder without tables: the ones beside the program are found.
  TempFolder elsewhere;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = RunEditor(c.arguments, elsewhere.path());
    // A refusal needs just a nonzero code, so a crash, reported as -1, would pass here; the next
    // check catches it.
    EXPECT_EQ(run.exitCode == 0, c.succeeds) << run.exitCode << "\n" << run.err.toStdString();
    EXPECT_NE(run.exitCode, -1) << "the program crashed";
    if (!c.out.isEmpty()) {
      EXPECT_EQ(run.out.toStdString(), c.out.toStdString());
    }
    for (const char* words : c.outWords) {
      EXPECT_TRUE(run.out.contains(QString::fromUtf8(words))) << words;
    }
    for (const char* words : c.errWords) {
      EXPECT_TRUE(run.err.contains(QString::fromUtf8(words))) << words << run.err.toStdString();
    }
    // A refusal speaks on the error stream alone, so standard output carries nothing but answers
    // that were asked for.
    if (!c.succeeds) {
      EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
  }
}

}  // namespace
}  // namespace san8::test
