// A write that fails in the middle of an import: the player learns which characters were saved
// before it and which were not tried. The system's fsync is replaced in this test program, so
// that the data file's can be made to fail as a dying disk makes it fail.
#include <gtest/gtest.h>

#ifdef __linux__

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "RosterImportFixture.h"
#include "RosterTable.h"
#include "SystemReason.h"

namespace {
std::string g_failingFile;  // the data file, as the system names it
int g_syncsBeforeFailure = -1;
}  // namespace

// Found before the C library's, so every fsync of the libraries under test comes here.
extern "C" int fsync(int fd) {
  if (!g_failingFile.empty()) {
    std::error_code ec;
    const auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    if (!ec && target == g_failingFile && g_syncsBeforeFailure-- == 0) {
      errno = EIO;
      return -1;
    }
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace san8::test {
namespace {

using WriteFailureTest = RosterImportFixture;

TEST_F(WriteFailureTest, SaysWhichCharactersWereSavedAndWhichWereNot) {
  RosterTable table(exported_);
  table.Cell(0, "武力") = "70";
  table.Cell(1, "武力") = "71";
  table.Cell(2, "武力") = "72";
  table.Cell(4, "武力") = "73";
  g_failingFile = std::filesystem::canonical(file_).string();
  g_syncsBeforeFailure = 1;  // the first save goes through, the second one fails
  const RosterRun run = Import(table.Csv());
  g_failingFile.clear();

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "slot 0 刘备：武力 73 -> 70\n");
  EXPECT_EQ(run.err, "san8roster：保存 slot 1 关羽 时失败：保存失败：无法写入磁盘 " +
                         file_.string() + "：" + SystemReason(EIO) +
                         "。这个人物原来的内容已经写回，文件没有改动。存档的备份在 " +
                         file_.string() + ".bak 和文件夹 " + file_.string() + ".backups 里" +
                         "\n  在此之前已保存 1 个人物：slot 0 刘备\n"
                         "  之后的 2 个人物没有保存：slot 2 张飞、slot 4 诸葛亮\n");

  const std::vector<std::uint8_t> now = FileBytes();
  const auto ability = [&](std::int32_t slot) {
    return now[static_cast<std::size_t>(layout::SlotOffset(slot)) + record::kAbilities];
  };
  const auto was = [&](std::int32_t slot) {
    return original_[static_cast<std::size_t>(layout::SlotOffset(slot)) + record::kAbilities];
  };
  EXPECT_EQ(ability(0), 70);
  EXPECT_EQ(ability(2), was(2));
  EXPECT_EQ(ability(4), was(4));
  // The backup was made before the first write.
  EXPECT_EQ(BinaryFile::Read(Bak()), original_);
}

}  // namespace
}  // namespace san8::test

#endif
