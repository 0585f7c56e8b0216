// san8roster backups and restore: the same list and the same restore as the window's.
#include <gtest/gtest.h>

#include <filesystem>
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

class RosterBackupsTest : public ::testing::Test {
 protected:
  RosterBackupsTest() : file_(folder_.path() / "svd_sys.sav") {
    SampleFileWriter::Write(file_);
    original_ = BinaryFile::Read(file_);
  }

  RosterRun Run(const std::vector<std::string>& args) {
    return RosterRun::Of(args, SAN8_TABLE_DIR);
  }

  // Imports a table where 刘备 (slot 0) and 关羽 (slot 1) have 武力 99.
  void ChangeTwo() {
    const fs::path table = folder_.path() / "t.csv";
    ASSERT_EQ(Run({"export", file_.string(), "-o", table.string()}).status, 0);
    const std::vector<std::uint8_t> bytes = BinaryFile::Read(table);
    std::string text(bytes.begin(), bytes.end());
    // The 武力 cell is the fifth of rows "0,..." and "1,...".
    for (const char* row : {"\n0,", "\n1,"}) {
      std::size_t at = text.find(row) + 1;
      for (int comma = 0; comma < 4; ++comma) at = text.find(',', at) + 1;
      text.replace(at, text.find(',', at) - at, "99");
    }
    BinaryFile::Write(table, text);
    const RosterRun run = Run({"import", file_.string(), table.string()});
    ASSERT_EQ(run.status, 0) << run.err;
  }

  TempFolder folder_;
  fs::path file_;
  std::vector<std::uint8_t> original_;
};

TEST_F(RosterBackupsTest, ListsTheBackupsWithTheirTimesAndDifferences) {
  RosterRun run = Run({"backups", file_.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "存档 " + file_.string() + " 还没有备份\n");

  ChangeTwo();
  run = Run({"backups", file_.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string copy = file_.string() + ".backups/svd_sys.sav.2026-12-15_081530.000001.bak";
  const std::string lines = run.out;
  EXPECT_EQ(lines.rfind("2026-12-15 08:15:30  " + copy + "  2 人不同：刘备、关羽\n", 0), 0u)
      << lines;
  EXPECT_NE(lines.find(file_.string() + ".bak（最早的状态）  2 人不同：刘备、关羽\n"),
            std::string::npos)
      << lines;
}

TEST_F(RosterBackupsTest, RestoresACopyAndTheRestoreCanBeUndone) {
  ChangeTwo();
  const std::vector<std::uint8_t> changed = BinaryFile::Read(file_);
  const std::string copy = file_.string() + ".backups/svd_sys.sav.2026-12-15_081530.000001.bak";
  RosterRun run = Run({"restore", file_.string(), copy});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(BinaryFile::Read(file_), original_);
  const std::string before = file_.string() + ".backups/svd_sys.sav.2026-12-15_081530.000002.bak";
  EXPECT_EQ(run.out, "已用 " + copy + " 恢复存档 " + file_.string() + "；恢复之前的存档保存在 " +
                         before + "\n");

  run = Run({"restore", file_.string(), before});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(BinaryFile::Read(file_), changed);
}

TEST_F(RosterBackupsTest, RefusesACopyThatCannotServeAndWritesNothing) {
  const fs::path shorter =
      folder_.Write("short.bak", std::vector<std::uint8_t>(original_.begin(), original_.end() - 1));
  RosterRun run = Run({"restore", file_.string(), shorter.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("大小不同"), std::string::npos) << run.err;
  run = Run({"restore", file_.string(), (folder_.path() / "missing.bak").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("无法读取备份"), std::string::npos) << run.err;
  EXPECT_EQ(BinaryFile::Read(file_), original_);
  EXPECT_FALSE(fs::exists(file_.string() + ".bak"));
  EXPECT_FALSE(fs::exists(file_.string() + ".backups"));
}

}  // namespace
}  // namespace san8::test
