// A backup counts only once its folder is on the disk too: the rename that puts a copy in place
// lives in the folder. The system's fsync is replaced in this test program, so that the folders
// it is called on can be seen, and made to fail.
#include <gtest/gtest.h>

#ifdef __linux__

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "BackupRestore.h"
#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "FakeClock.h"
#include "FileBackup.h"
#include "FileError.h"
#include "PartialWriteError.h"
#include "RecordCodec.h"
#include "SaveFileFixture.h"
#include "SaveSession.h"
#include "SessionBackups.h"
#include "TempFolder.h"

namespace {

// A folder handed to the disk, and whether the watched name was in it at that moment.
struct FolderSync {
  ino_t folder;
  bool watchedThere;
};

std::vector<FolderSync> g_folderSyncs;
std::filesystem::path g_watched;
bool g_foldersFail = false;
ino_t g_failingFile = 0;  // a file whose every sync fails

}  // namespace

// Found before the C library's, so every fsync of the libraries under test comes here.
extern "C" int fsync(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_ino == g_failingFile) {
    errno = EIO;
    return -1;
  }
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    std::error_code ignored;
    g_folderSyncs.push_back({info.st_ino, std::filesystem::exists(g_watched, ignored)});
    if (g_foldersFail) {
      errno = EIO;
      return -1;
    }
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace san8::test {
namespace {

namespace fs = std::filesystem;

class BackupSyncTest : public ::testing::Test {
 protected:
  BackupSyncTest() : file(folder.Write("svd_sys.sav", std::vector<std::uint8_t>{1, 2, 3})) {
    g_folderSyncs.clear();
    g_foldersFail = false;
  }
  ~BackupSyncTest() override {
    g_foldersFail = false;
    g_failingFile = 0;
  }

  // Whether `folder` was synced while `name` stood in it.
  static bool SyncedWith(const fs::path& folder, const fs::path& name) {
    const ino_t inode = Inode(folder);
    for (const FolderSync& sync : g_folderSyncs) {
      if (sync.folder == inode && sync.watchedThere && g_watched == name) return true;
    }
    return false;
  }
  static ino_t Inode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
  }

  TempFolder folder;
  fs::path file;
  FakeClock clock;
};

TEST_F(BackupSyncTest, TheOldestBackupsFolderIsSyncedAfterTheRename) {
  g_watched = FileBackup::BackupPath(file);
  ASSERT_TRUE(FileBackup::MakeIfMissing(file));
  EXPECT_TRUE(SyncedWith(folder.path(), g_watched));
}

TEST_F(BackupSyncTest, TheCopiesFolderIsSyncedOnceMadeAndAfterEachRename) {
  // The folder made for the copies is an entry of the file's folder.
  g_watched = SessionBackups::Folder(file);
  const auto copy = SessionBackups::Make(file, clock);
  ASSERT_TRUE(copy.has_value());
  EXPECT_TRUE(SyncedWith(folder.path(), g_watched));

  g_folderSyncs.clear();
  BinaryFile::Write(file, std::vector<std::uint8_t>{4, 5, 6});
  clock.Advance(60);
  g_watched = SessionBackups::Folder(file) / "svd_sys.sav.2026-12-15_081630.000002.bak";
  ASSERT_EQ(SessionBackups::Make(file, clock), g_watched);
  EXPECT_TRUE(SyncedWith(SessionBackups::Folder(file), g_watched));
}

// The copy is there by then: the refusal says so rather than that it could not be made.
TEST_F(BackupSyncTest, AFolderThatCannotBeSyncedRefusesTheSave) {
  g_foldersFail = true;
  try {
    FileBackup::MakeIfMissing(file);
    ADD_FAILURE() << "the failed sync was swallowed";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "备份文件 " + FileBackup::BackupPath(file).string() +
                  " 已经写好，但无法把它所在的文件夹写入磁盘（读写磁盘时出错），停电时它可能丢失，"
                  "保存已取消，文件没有改动");
  }
  EXPECT_TRUE(fs::exists(FileBackup::BackupPath(file)));
}

// A save whose record cannot be handed to the disk, not even once written back: the player
// learns that the file may hold part of the change, and where the backups are.
TEST_F(BackupSyncTest, ASaveThatCannotBePutBackSaysSoAndWhereTheBackupsAre) {
  const SaveFileFixture game(folder.path(), {7}, "game.sav");
  auto opened = CharacterFile::Open(game.path());
  ASSERT_TRUE(opened);
  CharacterRecord shown{};
  ASSERT_TRUE(ReadSlot(*opened, 7, shown));
  CharacterValues values = game.Values(7);
  values.abilities[0] = 42;
  SaveSession session(*opened, clock);
  g_failingFile = Inode(game.path());
  try {
    session.Save(7, shown, values);
    ADD_FAILURE() << "the failed sync was swallowed";
  } catch (const PartialWriteError& error) {
    EXPECT_FALSE(error.putBack());
    const std::string path = game.path().string();
    EXPECT_EQ(std::string(error.what()), "保存失败：无法写入磁盘 " + path +
                                             "：读写磁盘时出错。这个人物原来的内容也没能写回，"
                                             "文件里可能留有这次修改的一部分。存档的备份在 " +
                                             path + ".bak 和文件夹 " + path + ".backups 里");
  }
  g_failingFile = 0;
  EXPECT_TRUE(fs::exists(FileBackup::BackupPath(game.path())));
  EXPECT_EQ(SessionBackups::Copies(game.path()).size(), 1u);
}

// A restore whose write cannot be handed to the disk: the message names the copy of the file as
// it was, and that copy brings it back.
TEST_F(BackupSyncTest, ARestoreThatFailsPartWayNamesTheCopyThatBringsTheFileBack) {
  const SaveFileFixture game(folder.path(), {3, 7}, "game.sav");
  const std::vector<unsigned char> before = game.Bytes();
  std::vector<std::uint8_t> other(before.begin(), before.end());
  other[static_cast<std::size_t>(SaveFileFixture::SlotOffset(3) + 40)] ^= 0x5A;
  const fs::path copy = folder.Write("other.bak", other);

  g_failingFile = Inode(game.path());
  std::string message;
  try {
    BackupRestore::Restore(game.path(), copy, clock);
    ADD_FAILURE() << "the failed sync was swallowed";
  } catch (const PartialWriteError& error) {
    EXPECT_FALSE(error.putBack());
    message = error.what();
  }
  g_failingFile = 0;
  const std::vector<fs::path> copies = SessionBackups::Copies(game.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NE(message.find("文件可能只写了一部分"), std::string::npos) << message;
  EXPECT_NE(message.find("恢复之前的存档已复制为 " + copies[0].string() + "，可以用它恢复回去"),
            std::string::npos)
      << message;
  EXPECT_EQ(BinaryFile::Read(copies[0]), before);

  clock.Advance(60);
  BackupRestore::Restore(game.path(), copies[0], clock);
  EXPECT_EQ(game.Bytes(), before);
}

// A copy of another length that cannot be handed to the disk: the file gets its bytes and its
// length back (the sync failing, the message cannot promise that they are on the disk).
TEST_F(BackupSyncTest, ARestoreOfAnotherLengthThatFailsPutsTheLengthBackToo) {
  const SaveFileFixture game(folder.path(), {3, 7}, "game.sav");
  const std::vector<unsigned char> whole = game.Bytes();
  for (const std::size_t length : {std::size_t{9000}, whole.size() + 500}) {
    SCOPED_TRACE(length);
    std::vector<std::uint8_t> damaged(whole.begin(), whole.end());
    damaged.resize(length, 0xEE);
    BinaryFile::Write(game.path(), damaged);
    const fs::path copy = folder.Write("whole.bak", whole);
    g_failingFile = Inode(game.path());
    try {
      BackupRestore::Restore(game.path(), copy, clock);
      ADD_FAILURE() << "the failed sync was swallowed";
    } catch (const PartialWriteError& error) {
      EXPECT_FALSE(error.putBack());
    }
    g_failingFile = 0;
    EXPECT_EQ(BinaryFile::Read(game.path()), damaged);
    clock.Advance(60);
  }
}

}  // namespace
}  // namespace san8::test

#else

namespace san8::test {
namespace {

TEST(BackupSyncTest, TheOldestBackupsFolderIsSyncedAfterTheRename) {
  GTEST_SKIP() << "the system's flush to disk is replaced by a function of the same name in this "
                  "program, which only the Linux build can do";
}

}  // namespace
}  // namespace san8::test

#endif
