#include <gtest/gtest.h>

#include <cstdint>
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
#include "FileFaults.h"
#include "NativeFile.h"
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
  EXPECT_EQ(TempFolder::NamesIn(folder.path()),
            (std::vector<std::string>{"svd_sys.sav", "svd_sys.sav.bak"}));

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
      {0, kBlock, 0},         {0, 2 * kBlock, 0},         {10, 3 * kBlock, 0}, {kBlock, kBlock, 5},
      {0, 3 * kBlock + 1, 0}, {100, 5 * kBlock - 100, 7}, {0, kBlock - 1, 0},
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

TEST(FileBackupTest, LeftoverOfAnInterruptedCopyIsNoBackupAndDoesNotBlockOne) {
  TempFolder folder;
  const fs::path file = folder.path() / "svd_sys.sav";
  BinaryFile::Write(file, {9, 8, 7, 6});
  BinaryFile::Write(folder.path() / "svd_sys.sav.bak.tmp", {9, 8});
  // The name a copy of this very process may have used before.
  const std::string ours = "svd_sys.sav.bak." + std::to_string(NativeFile::ProcessId()) + "-1.tmp";
  fs::create_directory(folder.path() / ours);

  EXPECT_TRUE(FileBackup::MakeIfMissing(file));
  EXPECT_EQ(BinaryFile::Read(folder.path() / "svd_sys.sav.bak"),
            (std::vector<unsigned char>{9, 8, 7, 6}));
}

// A lock on a backup that passes (an antivirus or the indexer looking at the new copy, a
// cloud-drive client at the old one) is waited for at each step: making the temporary copy,
// renaming it over the backup, removing it. One that does not pass stops the copy with the
// system's own reason and leaves no temporary file behind.
TEST(FileBackupTest, LocksOnTheCopiesAreWaitedForAsLongAsTheyMayPass) {
  struct Case {
    const char* label;
    NativeFile::Call call;
    int times;
    int error;
    bool made;
  };
  const Case cases[] = {
      {"CreatePasses", NativeFile::Call::CreateNew, 3, FileFaults::kLock, true},
      {"RenamePasses", NativeFile::Call::Replace, 3, FileFaults::kLock, true},
      {"RenameNeverLetGo", NativeFile::Call::Replace, FileFaults::kForever, FileFaults::kLock,
       false},
      {"CreateRefused", NativeFile::Call::CreateNew, 2, FileFaults::kRefusal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder folder;
    const fs::path file = folder.path() / "svd_sys.sav";
    const fs::path backup = folder.path() / "svd_sys.sav.bak";
    BinaryFile::Write(file, {9, 8, 7, 6});
    FileFaults faults;
    faults.Fail(c.call, c.times, c.error);
    if (c.made) {
      EXPECT_TRUE(FileBackup::MakeIfMissing(file));
      EXPECT_EQ(BinaryFile::Read(backup), (std::vector<unsigned char>{9, 8, 7, 6}));
    } else {
      try {
        FileBackup::MakeIfMissing(file);
        ADD_FAILURE() << "the failure was swallowed";
      } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "无法创建备份文件 " + PathText(backup) + "（" +
                                                 FileFaults::Reason(c.error) +
                                                 "），保存已取消，文件没有改动");
      }
      EXPECT_FALSE(fs::exists(backup));
    }
    EXPECT_EQ(TempFolder::NamesIn(folder.path()),
              (c.made ? std::vector<std::string>{"svd_sys.sav", "svd_sys.sav.bak"}
                      : std::vector<std::string>{"svd_sys.sav"}));
  }
}

// A lock on a copy that should go stays only as long as it lasts.
TEST(FileBackupTest, ARemovalWaitsForALockThatPasses) {
  TempFolder folder;
  const fs::path copy = folder.Write("copy.bak", std::vector<std::uint8_t>{1});
  FileFaults faults;
  faults.Fail(NativeFile::Call::RemoveName, 3, FileFaults::kLock);
  EXPECT_TRUE(NativeFile::RemoveName(copy));
  EXPECT_FALSE(fs::exists(copy));
}

#ifdef _WIN32

// Another program (a virus scanner, say) holds the leftover of an earlier copy open without
// letting it be moved or removed: it is left alone, and the copy is made under another name.
TEST(FileBackupTest, ALeftoverHeldByAnotherProgramDoesNotStandInTheWay) {
  TempFolder folder;
  const fs::path file = folder.path() / "svd_sys.sav";
  const fs::path backup = folder.path() / "svd_sys.sav.bak";
  const fs::path leftover = folder.path() / "svd_sys.sav.bak.tmp";
  BinaryFile::Write(file, {9, 8, 7, 6});
  BinaryFile::Write(leftover, {1});
  const HANDLE other =
      ::CreateFileW(leftover.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(FileBackup::MakeIfMissing(file));
  EXPECT_EQ(BinaryFile::Read(backup), (std::vector<unsigned char>{9, 8, 7, 6}));
  ::CloseHandle(other);
  EXPECT_EQ(BinaryFile::Read(leftover), (std::vector<unsigned char>{1}));
}

#endif

}  // namespace
}  // namespace san8::test
