// A report nobody reads to the end (`| head`, a pager quit early): every save is still made,
// and the failure to report is told on standard error with a status that is not 0.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "FakeClock.h"
#include "FullRosterFile.h"
#include "RosterCommand.h"
#include "RosterImportFixture.h"
#include "RosterRun.h"
#include "RosterTable.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

// An output that takes nothing, as a closed pipe does.
class ClosedBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

using ClosedOutputTest = RosterImportFixture;

TEST_F(ClosedOutputTest, EverySaveIsMadeAndTheLostReportIsTold) {
  RosterTable table(exported_);
  table.Cell(0, "武力") = "70";
  table.Cell(4, "武力") = "71";
  table.Cell(55, "武力") = "72";
  BinaryFile::Write(table_, table.Csv());

  ClosedBuffer closed;
  std::ostream out(&closed);
  std::ostringstream err;
  const FakeClock clock;
  const int status = RosterCommand(out, err, clock, std::vector<fs::path>{SAN8_TABLE_DIR})
                         .Main({"import", file_.string(), table_.string()});

  EXPECT_EQ(status, RosterCommand::kFailed);
  EXPECT_EQ(err.str(),
            "san8roster：无法写到标准输出（管道已关闭或磁盘已满？），上面的报告没能全部写出\n"
            "  存档的改动都已保存：3 个人物\n");
  // The same bytes as an import whose report was read.
  const std::vector<std::uint8_t> saved = FileBytes();
  Restore();
  ASSERT_EQ(Import(table.Csv()).status, 0);
  EXPECT_EQ(saved, FileBytes());
  EXPECT_NE(saved, original_);
}

TEST_F(ClosedOutputTest, ADryRunOrAnUnchangedTableWithNoOneToTellFails) {
  ClosedBuffer closed;
  std::ostream out(&closed);
  const FakeClock clock;
  RosterTable table(exported_);
  table.Cell(0, "武力") = "70";
  for (const std::string& csv : {exported_, table.Csv()}) {
    BinaryFile::Write(table_, csv);
    std::ostringstream err;
    const int status = RosterCommand(out, err, clock, std::vector<fs::path>{SAN8_TABLE_DIR})
                           .Main({"import", file_.string(), table_.string(), "--dry-run"});
    EXPECT_EQ(status, RosterCommand::kFailed);
    EXPECT_NE(err.str().find("无法写到标准输出"), std::string::npos) << err.str();
  }
  ExpectUntouched();
}

// The program itself, its standard output a pipe whose reader has gone: a report of 128
// characters fills the output's buffer long before the last save, and the first write of it
// fails.
TEST(ClosedPipeTest, TheProgramMakesEverySaveAndExitsWithAFailure) {
  TempFolder folder;
  const FullRosterFile full(folder.path() / "svd_sys.sav");
  const RosterRun exported = RosterRun::Of({"export", full.path().string()}, SAN8_TABLE_DIR);
  ASSERT_EQ(exported.status, 0) << exported.err;
  RosterTable table(exported.out);
  for (int slot = 0; slot < 128; ++slot) {
    for (const char* header : {"武力", "智力", "政治", "魅力"}) table.Cell(slot, header) = "-7";
    std::string& skill = table.Cell(slot, "猛将");
    skill = skill == "1" ? "0" : "1";
  }
  const fs::path csv = folder.path() / "roster.csv";
  BinaryFile::Write(csv, table.Csv());

  // What the file must hold afterwards: the same import with its report read.
  const fs::path copy = folder.path() / "copy.sav";
  fs::copy_file(full.path(), copy);
  const RosterRun read = RosterRun::Of({"import", copy.string(), csv.string()}, SAN8_TABLE_DIR);
  ASSERT_EQ(read.status, 0) << read.err;
  ASSERT_GT(read.out.size(), 8u * 1024u);  // more than the output's buffer holds

  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ::close(pipeEnds[0]);  // the reader is gone before the first line
  const fs::path errFile = folder.path() / "err.txt";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The program must stand on its own: SIGPIPE as a shell leaves it.
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    if (std::FILE* err = std::freopen(errFile.c_str(), "w", stderr); err == nullptr) ::_exit(99);
    // The tables stand beside the program.
    ::execl(SAN8_ROSTER_PROGRAM, SAN8_ROSTER_PROGRAM, "import", full.path().c_str(), csv.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(98);
  }
  ::close(pipeEnds[1]);
  int result = 0;
  ASSERT_EQ(::waitpid(child, &result, 0), child);

  ASSERT_TRUE(WIFEXITED(result)) << "ended by signal " << WTERMSIG(result);
  EXPECT_EQ(WEXITSTATUS(result), 1);
  const std::vector<std::uint8_t> errBytes = BinaryFile::Read(errFile);
  const std::string err(errBytes.begin(), errBytes.end());
  EXPECT_NE(err.find("san8roster：无法写到标准输出"), std::string::npos) << err;
  EXPECT_NE(err.find("存档的改动都已保存：128 个人物"), std::string::npos) << err;
  EXPECT_EQ(BinaryFile::Read(full.path()), BinaryFile::Read(copy));
}

}  // namespace
}  // namespace san8::test
