// The backups and the restore tried the way they break: a second name of the game file among
// the copies, a copies' folder that can be written but not read or that is a link, a clock past
// the year 9999, numbers past six digits, a game file reached through a link, the game writing
// during a restore, and the restore of the oldest copy of a full folder.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BackupCatalog.h"
#include "BackupRestore.h"
#include "BinaryFile.h"
#include "FakeClock.h"
#include "FileBackup.h"
#include "FileError.h"
#include "HostSystem.h"
#include "SaveFileFixture.h"
#include "SessionBackups.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// The message of a call that must fail with a FileError; empty, and a failure, when it does not.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const FileError& error) {
    return error.what();
  }
  ADD_FAILURE() << "no error";
  return {};
}

class BackupFaultTest : public ::testing::Test {
 protected:
  BackupFaultTest() : game(folder.path(), {3, 7, 9}) {}

  // Changes one character in place, as the game would: byte `n` of slot 7's abilities.
  void Change(unsigned char n) { game.PatchByte(SaveFileFixture::SlotOffset(7) + 40, n); }
  fs::path MakeCopy() {
    clock.Advance(60);
    return SessionBackups::Make(game.path(), clock).value();
  }

  TempFolder folder;
  SaveFileFixture game;
  FakeClock clock;
};

// A second name of the game file inside the folder, named like the newest copy, is the file
// itself: it would change with the file, pass for a copy of every state the file is in, and a
// restore's undo copy would be the file.
TEST_F(BackupFaultTest, ASecondNameOfTheFileAmongTheCopiesIsNeverUsedOrCounted) {
  const Bytes original = game.Bytes();
  const fs::path first = MakeCopy();
  const fs::path link =
      SessionBackups::Folder(game.path()) / "svd_sys.sav.2026-12-15_081630.000002.bak";
  fs::create_hard_link(game.path(), link);
  EXPECT_EQ(SessionBackups::Copies(game.path()), std::vector<fs::path>{first});

  // A state no copy holds yet is copied, not skipped as "the same bytes" as the link.
  Change(0x11);
  const Bytes changed = game.Bytes();
  const std::optional<fs::path> second = SessionBackups::Make(game.path(), clock);
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(*second, link);
  EXPECT_EQ(BinaryFile::Read(*second), changed);
  EXPECT_EQ(SessionBackups::Copies(game.path()), (std::vector<fs::path>{first, *second}));

  // Not offered, and refused when named.
  for (const BackupEntry& entry : BackupCatalog::List(game.path())) EXPECT_NE(entry.path, link);
  EXPECT_NE(
      ErrorOf([&] { BackupRestore::Restore(game.path(), link, clock); }).find("这就是存档文件本身"),
      std::string::npos);

  // A restore's undo copy holds the file as it was, not the file itself.
  Change(0x22);
  const Bytes before = game.Bytes();
  clock.Advance(60);
  BackupRestore::Restore(game.path(), first, clock);
  EXPECT_EQ(game.Bytes(), original);
  EXPECT_EQ(BinaryFile::Read(SessionBackups::Copies(game.path()).back()), before);
  // The second name was left alone: it still is the file.
  EXPECT_EQ(BinaryFile::Read(link), original);
}

// The game writes while the restore copies the file (the clock is read as the copy is named):
// the restore must not write over that change, nor name a copy that does not hold it.
TEST_F(BackupFaultTest, AChangeWrittenDuringTheRestoreIsNotOverwritten) {
  const Bytes original = game.Bytes();
  const fs::path copy = MakeCopy();
  Change(0x11);
  clock.OnNextRead([&] { Change(0x22); });
  Bytes gameState = game.Bytes();
  gameState[static_cast<std::size_t>(SaveFileFixture::SlotOffset(7) + 40)] = 0x22;

  const std::string message = ErrorOf([&] { BackupRestore::Restore(game.path(), copy, clock); });
  EXPECT_NE(message.find("在恢复期间"), std::string::npos) << message;
  EXPECT_NE(message.find("没有恢复"), std::string::npos) << message;
  EXPECT_EQ(game.Bytes(), gameState);
  EXPECT_NE(game.Bytes(), original);
}

// Restoring the oldest of a full folder of copies makes one more copy, and the oldest would be
// pruned by it: the copy being restored stays, so whatever names it names a file that exists.
TEST_F(BackupFaultTest, TheOldestOfAFullFolderStaysWhileItIsRestored) {
  const Bytes original = game.Bytes();
  std::vector<fs::path> copies;
  for (unsigned char n = 0; n < SessionBackups::kKept; ++n) {
    copies.push_back(MakeCopy());
    Change(static_cast<unsigned char>(0xA0 + n));
  }
  ASSERT_EQ(SessionBackups::Copies(game.path()), copies);
  const Bytes before = game.Bytes();
  clock.Advance(60);
  BackupRestore::Restore(game.path(), copies.front(), clock);
  EXPECT_EQ(game.Bytes(), original);
  EXPECT_TRUE(fs::exists(copies.front()));
  EXPECT_EQ(BinaryFile::Read(copies.front()), original);
  const std::vector<fs::path> after = SessionBackups::Copies(game.path());
  EXPECT_EQ(after.size(), SessionBackups::kKept);
  EXPECT_EQ(after.front(), copies.front());
  EXPECT_EQ(BinaryFile::Read(after.back()), before);
}

// Every copy the program makes it can list, compare with and prune: a clock past the year 9999,
// numbers past six digits, past what 64 bits hold.
TEST_F(BackupFaultTest, EveryCopyMadeCanBeListedComparedAndPruned) {
  struct Case {
    const char* label;
    int year;
    const char* planted;  // the number of a copy already there; nothing when none
    const char* made;     // the name of the copy made next
  };
  const Case cases[] = {
      {"a clock past 9999", 10000, nullptr, "svd_sys.sav.10000-01-01_000000.000001.bak"},
      {"seven digits", 2026, "999999", "svd_sys.sav.2026-01-01_000000.1000000.bak"},
      {"past 18 digits", 2026, "999999999999999999",
       "svd_sys.sav.2026-01-01_000000.1000000000000000000.bak"},
      {"past 64 bits", 2026, "18446744073709551615",
       "svd_sys.sav.2026-01-01_000000.18446744073709551616.bak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder place;
    const SaveFileFixture file(place.path(), {3, 7});
    const fs::path backups = SessionBackups::Folder(file.path());
    std::vector<fs::path> expected;
    if (c.planted != nullptr) {
      // An earlier state of the file.
      Bytes earlier = file.Bytes();
      earlier[static_cast<std::size_t>(SaveFileFixture::SlotOffset(7) + 40)] ^= 0x5A;
      expected.push_back(place.Write(
          backups / ("svd_sys.sav.2026-01-01_000000." + std::string(c.planted) + ".bak"), earlier));
    }
    clock.Set(c.year, 1, 1, 0, 0, 0);
    const std::optional<fs::path> copy = SessionBackups::Make(file.path(), clock);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->filename().string(), c.made);
    expected.push_back(*copy);
    EXPECT_EQ(SessionBackups::Copies(file.path()), expected);
    // Compared: the file is what the newest copy holds, so no copy is made.
    EXPECT_FALSE(SessionBackups::Make(file.path(), clock).has_value());
    const std::optional<std::tm> made = SessionBackups::MadeAt(file.path(), *copy);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->tm_year + 1900, c.year);

    // Pruned: twenty more states leave the newest twenty copies.
    for (unsigned char n = 0; n < SessionBackups::kKept; ++n) {
      file.PatchByte(SaveFileFixture::SlotOffset(3) + 40, static_cast<unsigned char>(0xA0 + n));
      expected.push_back(SessionBackups::Make(file.path(), clock).value());
    }
    EXPECT_EQ(SessionBackups::Copies(file.path()),
              std::vector<fs::path>(expected.end() - SessionBackups::kKept, expected.end()));
  }
}

#ifdef _WIN32

TEST_F(BackupFaultTest, AFolderThatCanBeWrittenButNotReadIsRefused) {
  GTEST_SKIP() << "a folder that can be written but not listed needs POSIX permissions";
}

TEST_F(BackupFaultTest, ACopiesFolderThatIsALinkIsNotUsed) {
  GTEST_SKIP() << "symbolic links need rights a test run on Windows may not have";
}

TEST_F(BackupFaultTest, TheBackupsOfAFileReachedThroughALinkLieBesideTheRealFile) {
  GTEST_SKIP() << "symbolic links need rights a test run on Windows may not have";
}

#else

// A folder of mode 0300 (written and passed through, not listed) as its owner, who is not
// root: the copies in it cannot be seen, so a new copy's number would be a guess.
TEST_F(BackupFaultTest, AFolderThatCanBeWrittenButNotReadIsRefused) {
  MakeCopy();
  Change(0x11);
  const fs::path second = MakeCopy();
  const fs::path backups = SessionBackups::Folder(game.path());
  // Only the second is left: a guess would start again at 000001.
  fs::remove(SessionBackups::Copies(game.path()).front());
  Change(0x22);
  HostSystem::OpenToOthers(folder.path());
  fs::permissions(game.path(), fs::perms::others_read, fs::perm_options::add);
  const uid_t nobody = 65534;
  ASSERT_EQ(::chown(backups.c_str(), nobody, nobody), 0);
  fs::permissions(backups, fs::perms::owner_write | fs::perms::owner_exec);

  const bool refused = HostSystem::AsOrdinaryUser([&] {
    try {
      SessionBackups::Make(game.path(), clock);
    } catch (const FileError& error) {
      const std::string message = error.what();
      return message.find("无法读取") != std::string::npos &&
             message.find(PathText(backups)) != std::string::npos;
    }
    return false;
  });
  fs::permissions(backups, fs::perms::owner_all);
  EXPECT_TRUE(refused);
  // Nothing was made or left behind, under any number.
  EXPECT_EQ(TempFolder::NamesIn(backups), std::vector<std::string>{second.filename().string()});
}

// Two game files whose copies' folders are one folder, through a link: each would list, prune
// and restore the other's copies.
TEST_F(BackupFaultTest, ACopiesFolderThatIsALinkIsNotUsed) {
  fs::create_directory(folder.path() / "other");
  const SaveFileFixture other(folder.path() / "other", {1, 2}, "svd_sys.sav", 2);
  clock.Advance(60);
  const fs::path othersCopy = SessionBackups::Make(other.path(), clock).value();
  fs::create_directory_symlink(SessionBackups::Folder(other.path()),
                               SessionBackups::Folder(game.path()));
  const Bytes mine = game.Bytes();

  const std::string made = ErrorOf([&] { SessionBackups::Make(game.path(), clock); });
  EXPECT_NE(made.find("链接"), std::string::npos) << made;
  EXPECT_NE(ErrorOf([&] { SessionBackups::Copies(game.path()); }).find("链接"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { BackupCatalog::List(game.path()); }).find("链接"), std::string::npos);
  const std::string restore =
      ErrorOf([&] { BackupRestore::Restore(game.path(), othersCopy, clock); });
  EXPECT_NE(restore.find("链接"), std::string::npos) << restore;
  EXPECT_EQ(game.Bytes(), mine);
  EXPECT_EQ(TempFolder::NamesIn(SessionBackups::Folder(other.path())),
            std::vector<std::string>{othersCopy.filename().string()});
  EXPECT_TRUE(fs::is_symlink(SessionBackups::Folder(game.path())));
}

// Backups go beside the real file, whatever link leads to it: a link to the file (with another
// name, relative, two links deep) or to a folder above it.
TEST_F(BackupFaultTest, TheBackupsOfAFileReachedThroughALinkLieBesideTheRealFile) {
  const fs::path links = folder.path() / "links";
  fs::create_directory(links);
  fs::create_symlink("../svd_sys.sav", links / "game.sav");
  fs::create_symlink("game.sav", links / "again.sav");
  fs::create_directory_symlink(folder.path(), links / "folder");
  const fs::path ways[] = {links / "game.sav", links / "again.sav",
                           links / "folder" / "svd_sys.sav"};
  const fs::path real = game.path();
  std::vector<fs::path> made;
  for (const fs::path& way : ways) {
    SCOPED_TRACE(way.string());
    EXPECT_EQ(SessionBackups::Folder(way), SessionBackups::Folder(real));
    EXPECT_EQ(FileBackup::BackupPath(way), FileBackup::BackupPath(real));
    FileBackup::MakeIfMissing(way);
    Change(static_cast<unsigned char>(made.size()));
    clock.Advance(60);
    made.push_back(SessionBackups::Make(way, clock).value());
    EXPECT_EQ(made.back().parent_path(), SessionBackups::Folder(real));
    EXPECT_EQ(made.back().filename().string().rfind("svd_sys.sav.", 0), 0u);
    EXPECT_EQ(SessionBackups::Copies(way), made);
    EXPECT_EQ(SessionBackups::Copies(real), made);
  }
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(FileBackup::BackupPath(real))));
  EXPECT_EQ(TempFolder::NamesIn(links),
            (std::vector<std::string>{"again.sav", "folder", "game.sav"}));
  EXPECT_EQ(BackupCatalog::List(links / "game.sav").size(), made.size() + 1);
}

#endif

}  // namespace
}  // namespace san8::test
