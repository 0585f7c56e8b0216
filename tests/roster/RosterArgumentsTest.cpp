// The command line: what it asks for, or why it cannot run.
#include "RosterArguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UsageError.h"

namespace san8::test {
namespace {

using Command = RosterArguments::Command;

// One command line and all that must come out of it. An empty `file` or `table` means the parsed
// path must be empty, and std::nullopt means no output file may be reported.
struct ParseCase {
  std::vector<std::string> args;
  Command command;
  const char* file;
  std::optional<const char*> output;
  const char* table;
  bool dryRun;
};

// The rows move options before, between and after the files, since their place must not matter. A
// lone "-" counts as a file name, not as an option. In the last row "-h" wins although the import
// still lacks its table, and the file already named is dropped from the result.
TEST(RosterArgumentsTest, ReadsEachCommandWithItsOptionsAnywhere) {
  const ParseCase cases[] = {
      {{"export", "svd_sys.sav"}, Command::Export, "svd_sys.sav", std::nullopt, "", false},
      {{"export", "a.sav", "-o", "out.csv"}, Command::Export, "a.sav", "out.csv", "", false},
      {{"export", "--output", "out.csv", "a.sav"}, Command::Export, "a.sav", "out.csv", "", false},
      {{"import", "a.sav", "in.csv"}, Command::Import, "a.sav", std::nullopt, "in.csv", false},
      {{"import", "--dry-run", "a.sav", "in.csv"},
       Command::Import,
       "a.sav",
       std::nullopt,
       "in.csv",
       true},
      {{"import", "a.sav", "in.csv", "--dry-run"},
       Command::Import,
       "a.sav",
       std::nullopt,
       "in.csv",
       true},
      // After "--" everything is a file, even what looks like an option.
      {{"import", "--", "-a.sav", "--dry-run"},
       Command::Import,
       "-a.sav",
       std::nullopt,
       "--dry-run",
       false},
      {{"export", "-"}, Command::Export, "-", std::nullopt, "", false},
      {{"backups", "a.sav"}, Command::Backups, "a.sav", std::nullopt, "", false},
      {{"restore", "a.sav", "b.bak"}, Command::Restore, "a.sav", std::nullopt, "", false},
      {{"--help"}, Command::Help, "", std::nullopt, "", false},
      {{"import", "a.sav", "-h"}, Command::Help, "", std::nullopt, "", false},
  };
  for (const ParseCase& c : cases) {
    // The joined arguments name the failing row, as every row runs through the same checks.
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    SCOPED_TRACE(line);
    const RosterArguments parsed = RosterArguments::Parse(c.args);
    EXPECT_EQ(parsed.command, c.command);
    EXPECT_EQ(parsed.file, std::filesystem::path(c.file));
    EXPECT_EQ(parsed.output.has_value(), c.output.has_value());
    // EXPECT_EQ does not stop the test, so a mismatch above still gets here; both sides must hold
    // a value before they are dereferenced.
    if (c.output && parsed.output) {
      EXPECT_EQ(*parsed.output, std::filesystem::path(*c.output));
    }
    EXPECT_EQ(parsed.table, std::filesystem::path(c.table));
    EXPECT_EQ(parsed.dryRun, c.dryRun);
  }
  // The backup file has no column in ParseCase, so it is checked apart. The second file of a
  // restore goes to `copy`, while `table` stays empty, as the restore row above demands.
  EXPECT_EQ(RosterArguments::Parse({"restore", "a.sav", "b.bak"}).copy, "b.bak");
  // Traditional names, for the two commands that have names in a table, wherever it stands.
  EXPECT_TRUE(RosterArguments::Parse({"export", "--traditional", "a.sav"}).traditional);
  EXPECT_TRUE(RosterArguments::Parse({"import", "a.sav", "in.csv", "--traditional"}).traditional);
  // Without the option the flag must be off, so the two checks above cannot pass on a default.
  EXPECT_FALSE(RosterArguments::Parse({"import", "a.sav", "in.csv"}).traditional);
  // Behind "--" the same word is the table's file name and no longer switches anything.
  EXPECT_EQ(RosterArguments::Parse({"import", "a.sav", "--", "--traditional"}).table,
            "--traditional");
}

// A command line that must be refused, with the whole text of the reason, not a part of it.
struct UsageCase {
  std::vector<std::string> args;
  const char* reason;
};

// Each row breaks one rule: a missing or unknown command, too few or too many files, an option
// that belongs to another command, or an option without its value or given twice. In the last row
// "--help" fills the place of the save file, which leaves "a.sav" as the surplus argument.
TEST(RosterArgumentsTest, RefusesWhatMakesNoCommandAndSaysWhy) {
  const UsageCase cases[] = {
      {{}, "缺少命令：export、import、backups、restore 或 diff"},
      {{"show", "a.sav"}, "不认识的命令“show”：应是 export、import、backups、restore 或 diff"},
      {{"backups"}, "backups 缺少存档文件"},
      {{"backups", "a.sav", "b.bak"}, "多余的参数“b.bak”"},
      {{"backups", "a.sav", "--dry-run"}, "“backups”不认识选项“--dry-run”"},
      {{"restore", "a.sav"}, "restore 需要存档文件和备份文件两个参数"},
      {{"restore", "a.sav", "b.bak", "c.bak"}, "多余的参数“c.bak”"},
      {{"restore", "a.sav", "b.bak", "-o", "x"}, "“restore”不认识选项“-o”"},
      {{"export"}, "export 缺少存档文件"},
      {{"export", "a.sav", "b.sav"}, "多余的参数“b.sav”"},
      {{"export", "a.sav", "-o"}, "-o 后面缺少输出文件名"},
      {{"export", "a.sav", "-o", "x.csv", "-o", "y.csv"}, "输出文件只能给一个"},
      {{"export", "a.sav", "--dry-run"}, "“export”不认识选项“--dry-run”"},
      {{"import", "a.sav"}, "import 需要存档文件和表格文件两个参数"},
      {{"import", "a.sav", "in.csv", "more.csv"}, "多余的参数“more.csv”"},
      {{"import", "a.sav", "in.csv", "-o", "x"}, "“import”不认识选项“-o”"},
      {{"import", "a.sav", "in.csv", "--dryrun"}, "“import”不认识选项“--dryrun”"},
      {{"backups", "a.sav", "--traditional"}, "“backups”不认识选项“--traditional”"},
      {{"restore", "a.sav", "b.bak", "--traditional"}, "“restore”不认识选项“--traditional”"},
      // "--" ends the options: a help asked for after it is a file name.
      {{"export", "--", "--help", "a.sav"}, "多余的参数“a.sav”"},
  };
  for (const UsageCase& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    SCOPED_TRACE(line);
    // Parse must leave by the exception; coming back normally is recorded as a failure and the
    // loop goes on. An exception of another type is not caught here and ends the test as failed.
    try {
      RosterArguments::Parse(c.args);
      ADD_FAILURE() << "taken";
    } catch (const UsageError& error) {
      // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
      // addresses.
      EXPECT_STREQ(error.what(), c.reason);
    }
  }
}

TEST(RosterArgumentsTest, HelpBeginsWithTheUsage) {
  const std::string help = RosterArguments::Help();
  // rfind with position 0 can match at the very start and nowhere else, so this tests for a
  // prefix.
  EXPECT_EQ(help.rfind(RosterArguments::Usage(), 0), 0u);
  // These words must occur somewhere in the help, in any order, so its wording can change as long
  // as each command and option listed here is still named.
  for (const char* part : {"export", "import", "backups", "restore", "--dry-run", "-o", "slot",
                           ".bak", ".backups", "退出状态", "--traditional"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace san8::test
