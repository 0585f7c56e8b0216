// The program as a player runs it: exit statuses, where its words go, and files it must refuse.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "RosterRun.h"
#include "SampleFileWriter.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

// Prepares what the cases refer to by name: a good save, a table exported from it, a save cut one
// byte short and an empty folder. The table matches the save, so importing it has nothing to
// change.
class RosterCommandTest : public ::testing::Test {
 protected:
  RosterCommandTest() : file_(folder_.path() / "svd_sys.sav") {
    SampleFileWriter::Write(file_);
    original_ = BinaryFile::Read(file_);
    table_ = folder_.path() / "roster.csv";
    // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    const RosterRun run =
        RosterRun::Of({"export", file_.string(), "-o", table_.string()}, SAN8_TABLE_DIR);
    EXPECT_EQ(run.status, 0) << run.err;
    short_ = folder_.Write(
        "short.sav",
        std::vector<std::uint8_t>(original_.begin(), original_.begin() + layout::kSlotAreaEnd - 1));
    fs::create_directory(folder_.path() / "folder");
  }

  std::string P(const char* name) const { return (folder_.path() / name).string(); }
  // `text` with each "@" standing for the scratch folder.
  std::string Expand(std::string text) const {
    const std::string at = folder_.path().string();
    // The index moves on by the length of the inserted path, so an "@" inside that path is not
    // expanded again. With the folder /tmp/x, "@/a @/b" becomes "/tmp/x/a /tmp/x/b".
    for (std::size_t i = 0; (i = text.find('@', i)) != std::string::npos; i += at.size()) {
      text.replace(i, 1, at);
    }
    return text;
  }

  TempFolder folder_;
  fs::path file_;
  fs::path table_;
  fs::path short_;
  std::vector<std::uint8_t> original_;
};

// Both the arguments and the message go through Expand, so a message can name the full path.
struct FileCase {
  std::vector<std::string> args;  // "@" stands for the scratch folder
  const char* message;            // a part of what goes to standard error
};

// Covers both ends of a run: the save that is read and the table that is read or written. The save
// is also named as its own output, once as "@/./svd_sys.sav", so comparing the two paths as plain
// text would not be enough to refuse it.
TEST_F(RosterCommandTest, FilesThatCannotServeAreRefusedAndNothingIsWritten) {
  const FileCase cases[] = {
      // The windows' words: which file, the reason, what to do.
      {{"export", "@/missing.sav"}, "无法打开文件“missing.sav”（@/missing.sav）：\n文件不存在。"},
      {{"import", "@/missing.sav", "@/roster.csv"}, "文件不存在。\n\n请检查文件名和文件夹"},
      {{"export", "@/folder"}, "（@/folder）：\n这是一个文件夹，不是文件"},
      {{"export", "/dev/null"}, "（/dev/null）：\n这不是普通文件"},
      {{"export", "@/short.sav"},
       "（@/short.sav）：\n文件已损坏或不是三国志 8 的存档：只有 18967 字节，存档至少有 18968 "
       "字节"},
      {{"import", "@/short.sav", "@/roster.csv"}, "只有 18967 字节"},
      {{"import", "@/svd_sys.sav", "@/missing.csv"}, "无法读取表格文件 @/missing.csv"},
      {{"import", "@/svd_sys.sav", "@/folder"}, "@/folder 是文件夹，不是表格文件"},
      {{"export", "@/svd_sys.sav", "-o", "@/svd_sys.sav"},
       "输出文件 @/svd_sys.sav 就是存档文件本身"},
      {{"export", "@/svd_sys.sav", "-o", "@/./svd_sys.sav"}, "就是存档文件本身"},
      {{"export", "@/svd_sys.sav", "-o", "@/no/such/folder.csv"},
       "无法写入表格文件 @/no/such/folder.csv"},
      // The game's file given as the table is no table.
      {{"import", "@/svd_sys.sav", "@/svd_sys.sav"}, "处错误，存档没有改动"},
  };
  for (const FileCase& c : cases) {
    std::vector<std::string> args;
    for (const std::string& arg : c.args) args.push_back(Expand(arg));
    SCOPED_TRACE(args[0] + " " + args[1]);
    const RosterRun run = RosterRun::Of(args, SAN8_TABLE_DIR);
    // Status 1 stands for files that cannot serve; a wrong command line gives 2, as the program
    // test below checks.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("san8roster：", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(Expand(c.message)), std::string::npos) << run.err;
    // Checked after every row, also where the row names another file, so an unwanted write is
    // reported with the row that caused it.
    EXPECT_EQ(BinaryFile::Read(file_), original_);
    EXPECT_EQ(BinaryFile::Read(short_).size(), static_cast<std::size_t>(layout::kSlotAreaEnd - 1));
    EXPECT_FALSE(fs::exists(P("svd_sys.sav.bak")));
    EXPECT_FALSE(fs::exists(P("short.sav.bak")));
  }
}

TEST_F(RosterCommandTest, MissingCodeTablesAreToldAndTheRunGoesOn) {
  // The folder exists but is empty, so both tables are missing. That is a warning: the status
  // stays 0, the names go out as they are stored, and the export itself still reaches standard
  // output.
  const RosterRun run = RosterRun::Of({"export", file_.string()}, folder_.path() / "folder");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "san8roster：注意：找不到码表文件 pureBig52GBKSbyOrder.txt、pureGBK2Big5byOrder.txt，"
            "繁简转换无法进行：姓名将按原来的字节导出，导入时只保留没改动的姓名\n");
  EXPECT_FALSE(run.out.empty());
}

// The built program itself: its exit status and which stream its words go to.
struct ProgramCase {
  std::string args;  // for the shell; "@" stands for the scratch folder
  int status;
  // Both flags work both ways: true demands some output, false demands none at all.
  bool out;  // whether anything goes to standard output
  bool err;  // whether anything goes to standard error
  // An empty text matches any output, so the failing rows rest on `out` being false.
  const char* outStart;
};

// The statuses fall into three groups: 0 for a finished run, 2 for a command line that makes no
// sense, 1 for files that cannot serve. Standard output and standard error are never both used in
// these rows.
TEST_F(RosterCommandTest, TheProgramExitsWithItsStatusAndKeepsItsStreamsApart) {
  const ProgramCase cases[] = {
      {"--help", 0, true, false, "用法："},
      {"export @/svd_sys.sav", 0, true, false, "\xEF\xBB\xBFslot,姓,名,字,"},
      {"import @/svd_sys.sav @/roster.csv", 0, true, false, "表格里的人物与存档相同"},
      {"import @/svd_sys.sav @/roster.csv --dry-run", 0, true, false, "表格里的人物与存档相同"},
      {"", 2, false, true, ""},
      {"export", 2, false, true, ""},
      {"import @/svd_sys.sav", 2, false, true, ""},
      {"export @/svd_sys.sav --bogus", 2, false, true, ""},
      {"export @/missing.sav", 1, false, true, ""},
      {"import @/svd_sys.sav @/svd_sys.sav", 1, false, true, ""},
  };
  const fs::path out = folder_.path() / "out.txt";
  const fs::path err = folder_.path() / "err.txt";
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.args);
    // The quotes keep spaces in the program's and the output paths together. The arguments stay
    // unquoted so that the shell splits them into words, which means the scratch folder's path
    // must hold no spaces. Both output files are written anew in each round.
    const std::string command = std::string("'") + SAN8_ROSTER_PROGRAM + "' " + Expand(c.args) +
                                " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int result = std::system(command.c_str());
    // std::system returns a wait status, not the exit code; WEXITSTATUS has a meaning only if this
    // holds, so the test stops otherwise.
    ASSERT_TRUE(WIFEXITED(result));
    EXPECT_EQ(WEXITSTATUS(result), c.status);
    const std::vector<std::uint8_t> outBytes = BinaryFile::Read(out);
    const std::string outText(outBytes.begin(), outBytes.end());
    EXPECT_EQ(!outText.empty(), c.out) << outText;
    EXPECT_EQ(!BinaryFile::Read(err).empty(), c.err);
    EXPECT_EQ(outText.rfind(c.outStart, 0), 0u) << outText;
  }
  // Even the import without --dry-run leaves the save byte for byte the same, because its table
  // holds no difference.
  EXPECT_EQ(BinaryFile::Read(file_), original_);
}

}  // namespace
}  // namespace san8::test
