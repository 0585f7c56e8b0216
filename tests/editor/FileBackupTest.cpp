#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "BinaryFile.h"
#include "FileBackup.h"
#include "FileError.h"
#include "SystemReason.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

// Sizes around the copy's own buffer, so a copy that drops or repeats a block shows.
class BackupCopyTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BackupCopyTest, CopiesEveryByteOnceAndOnlyOnce) {
  TempFolder folder;
  const fs::path file = folder.path() / "svd_sys.sav";
  std::vector<unsigned char> bytes(GetParam());
  std::mt19937 random(static_cast<unsigned>(GetParam()));
  for (auto& b : bytes) b = static_cast<unsigned char>(random());
  BinaryFile::Write(file, bytes);

  EXPECT_TRUE(FileBackup::MakeIfMissing(file));
  EXPECT_EQ(BinaryFile::Read(folder.path() / "svd_sys.sav.bak"), bytes);
  EXPECT_FALSE(fs::exists(folder.path() / "svd_sys.sav.bak.tmp"));

  // The second call finds the backup and leaves it, even when the file has changed since.
  BinaryFile::Write(file, {1, 2, 3});
  EXPECT_FALSE(FileBackup::MakeIfMissing(file));
  EXPECT_EQ(BinaryFile::Read(folder.path() / "svd_sys.sav.bak"), bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BackupCopyTest,
                         ::testing::Values(0, 1, 18985, 65535, 65536, 65537, 200000));

// Runs of zeros are skipped in the copy rather than written; the copy must still hold every byte
// and end where the file ends.
TEST(FileBackupTest, ZeroRunsAreCopiedWhole) {
  constexpr std::size_t kBlock = 64 * 1024;
  struct Case {
    std::size_t head, zeros, tail;  // random bytes, zero bytes, random bytes
  };
  const Case cases[] = {
      {0, kBlock, 0},        {0, 2 * kBlock, 0},     {10, 3 * kBlock, 0},
      {kBlock, kBlock, 5},   {0, 3 * kBlock + 1, 0}, {100, 5 * kBlock - 100, 7},
      {0, kBlock - 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.head) + "+" + std::to_string(c.zeros) + "+" +
                 std::to_string(c.tail));
    TempFolder folder;
    const fs::path file = folder.path() / "svd_sys.sav";
    std::vector<unsigned char> bytes(c.head + c.zeros + c.tail, 0);
    std::mt19937 random(7);
    for (std::size_t i = 0; i < c.head; ++i) bytes[i] = static_cast<unsigned char>(random() | 1);
    for (std::size_t i = 0; i < c.tail; ++i) {
      bytes[c.head + c.zeros + i] = static_cast<unsigned char>(random() | 1);
    }
    BinaryFile::Write(file, bytes);
    FileBackup::WriteCopy(file, folder.path() / "copy");
    EXPECT_EQ(BinaryFile::Read(folder.path() / "copy"), bytes);
  }
}

TEST(FileBackupTest, LeftoverOfAnInterruptedCopyIsNoBackup) {
  TempFolder folder;
  const fs::path file = folder.path() / "svd_sys.sav";
  BinaryFile::Write(file, {9, 8, 7, 6});
  BinaryFile::Write(folder.path() / "svd_sys.sav.bak.tmp", {9, 8});

  EXPECT_TRUE(FileBackup::MakeIfMissing(file));
  EXPECT_EQ(BinaryFile::Read(folder.path() / "svd_sys.sav.bak"),
            (std::vector<unsigned char>{9, 8, 7, 6}));
}

#ifdef _WIN32

// Another program (a virus scanner, say) holds the leftover of an earlier copy open without
// letting it be moved: the new copy is written over it but cannot take the backup's name.
TEST(FileBackupTest, AMoveIntoPlaceThatFailsIsReportedWithTheSystemsReason) {
  TempFolder folder;
  const fs::path file = folder.path() / "svd_sys.sav";
  const fs::path backup = folder.path() / "svd_sys.sav.bak";
  const fs::path temporary = folder.path() / "svd_sys.sav.bak.tmp";
  BinaryFile::Write(file, {9, 8, 7, 6});
  BinaryFile::Write(temporary, {1});
  const HANDLE other =
      ::CreateFileW(temporary.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  try {
    FileBackup::MakeIfMissing(file);
    ADD_FAILURE() << "the failed move was swallowed";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), "无法创建备份文件 " + PathText(backup) + "（" +
                                             WindowsReason(ERROR_SHARING_VIOLATION) +
                                             "），保存已取消，文件没有改动");
  }
  EXPECT_FALSE(fs::exists(backup));
  ::CloseHandle(other);

  // Let go, the leftover is replaced and the backup made.
  EXPECT_TRUE(FileBackup::MakeIfMissing(file));
  EXPECT_EQ(BinaryFile::Read(backup), (std::vector<unsigned char>{9, 8, 7, 6}));
  EXPECT_FALSE(fs::exists(temporary));
}

#endif

}  // namespace
}  // namespace san8::test
