#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

#include "BinaryFile.h"
#include "FileBackup.h"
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

TEST(FileBackupTest, LeftoverOfAnInterruptedCopyIsNoBackup) {
  TempFolder folder;
  const fs::path file = folder.path() / "svd_sys.sav";
  BinaryFile::Write(file, {9, 8, 7, 6});
  BinaryFile::Write(folder.path() / "svd_sys.sav.bak.tmp", {9, 8});

  EXPECT_TRUE(FileBackup::MakeIfMissing(file));
  EXPECT_EQ(BinaryFile::Read(folder.path() / "svd_sys.sav.bak"),
            (std::vector<unsigned char>{9, 8, 7, 6}));
}

}  // namespace
}  // namespace san8::test
