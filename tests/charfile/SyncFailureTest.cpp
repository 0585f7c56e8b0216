// A save is only done when the system has handed it to the disk. The system's fsync is
// replaced in this test program, so that it can be made to fail as a dying disk makes it fail.
#include <gtest/gtest.h>

#ifdef __linux__

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "FileError.h"
#include "SystemReason.h"
#include "TempFolder.h"

namespace {
int g_fsyncCalls = 0;
int g_failingFd = -1;
int g_failuresLeft = 0;  // of the failing descriptor's syncs; -1: all of them
}  // namespace

// Found before the C library's, so every fsync of the libraries under test comes here.
extern "C" int fsync(int fd) {
  ++g_fsyncCalls;
  if (fd == g_failingFd && g_failuresLeft != 0) {
    if (g_failuresLeft > 0) --g_failuresLeft;
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace san8::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> FileOfSlots() {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(layout::kSlotAreaEnd), 0x5A);
}

TEST(SyncToDisk, EverySaveIsHandedToTheDisk) {
  TempFolder temp;
  const fs::path path = temp.Write("svd_sys.sav", FileOfSlots());
  auto file = CharacterFile::Open(path);
  ASSERT_TRUE(file);
  const int before = g_fsyncCalls;
  CharacterRecord record{};
  record.fill(7);
  WriteSlot(*file, 3, record);
  EXPECT_EQ(g_fsyncCalls, before + 1);
}

// The record reached the system but maybe not the disk: it is written back over with the slot's
// previous bytes, and the message says whether that was handed to the disk.
struct FailingSync {
  const char* label;
  int failures;        // -1: every sync of the file fails
  const char* ending;  // of the message
};

void PrintTo(const FailingSync& c, std::ostream* out) { *out << c.label; }

class FailingSyncTest : public ::testing::TestWithParam<FailingSync> {};

TEST_P(FailingSyncTest, IsAFailedSaveThatSaysWhetherTheSlotIsBack) {
  TempFolder temp;
  const std::vector<std::uint8_t> before = FileOfSlots();
  const fs::path path = temp.Write("svd_sys.sav", before);
  {
    auto file = CharacterFile::Open(path);
    ASSERT_TRUE(file);
    // Held by the test, so that the save writes through the descriptor that fails.
    const CharacterFile::Held held(*file);
    g_failingFd = ::fileno(file->stream());
    g_failuresLeft = GetParam().failures;
    CharacterRecord record{};
    record.fill(7);
    try {
      WriteSlot(*file, 3, record);
      ADD_FAILURE() << "the failed sync was swallowed";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), "保存失败：无法写入磁盘 " + path.string() + "：" +
                                               SystemReason(EIO) + GetParam().ending);
    }
    g_failingFd = -1;
  }
  // Written back either way; only the disk's word is missing when the second sync fails too.
  EXPECT_EQ(BinaryFile::Read(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Syncs, FailingSyncTest,
    ::testing::Values(FailingSync{"Once", 1, "。这个人物原来的内容已经写回，文件没有改动"},
                      FailingSync{
                          "Always", -1,
                          "。这个人物原来的内容也没能写回，文件里可能留有这次修改的一部分"}),
    [](const ::testing::TestParamInfo<FailingSync>& info) {
      return std::string(info.param.label);
    });

}  // namespace
}  // namespace san8::test

#else

namespace san8::test {
namespace {

constexpr const char* kNoReplacedFsync =
    "the system's flush to disk is replaced by a function of the same name in this program, "
    "which only the Linux build can do";

TEST(SyncToDisk, EverySaveIsHandedToTheDisk) { GTEST_SKIP() << kNoReplacedFsync; }

TEST(FailingSyncTest, IsAFailedSaveThatSaysWhetherTheSlotIsBack) {
  GTEST_SKIP() << kNoReplacedFsync;
}

}  // namespace
}  // namespace san8::test

#endif
