// Going back to a backup: the copy's bytes into the player's own file, undoable, and refused
// whole when the copy cannot serve.
#include "BackupRestore.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "Damage.h"
#include "FakeClock.h"
#include "FileBackup.h"
#include "FileError.h"
#include "SaveFileFixture.h"
#include "SessionBackups.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

class BackupRestoreTest : public ::testing::Test {
 protected:
  BackupRestoreTest() : file(folder.path(), {3, 7, 9}) {
    original = file.Bytes();
    copy = SessionBackups::Make(file.path(), clock).value();
    clock.Advance(60);
    const long offset = SaveFileFixture::SlotOffset(7) + 40;
    file.PatchByte(offset, static_cast<unsigned char>(original[offset] ^ 0x5A));
    changed = file.Bytes();
  }

  // The message of a restore that must be refused.
  std::string Refusal(const fs::path& from) {
    try {
      BackupRestore::Restore(file.path(), from, clock);
    } catch (const FileError& error) {
      return error.what();
    }
    ADD_FAILURE() << "the restore went through";
    return {};
  }

  TempFolder folder;
  SaveFileFixture file;
  FakeClock clock;
  Bytes original;
  Bytes changed;
  fs::path copy;
};

TEST_F(BackupRestoreTest, PutsTheCopyBackAndCanItselfBeUndone) {
  const fs::path before = BackupRestore::Restore(file.path(), copy, clock).before;
  EXPECT_EQ(file.Bytes(), original);
  // The file as it was before the restore is in a copy of its own, the newest.
  EXPECT_EQ(BinaryFile::Read(before), changed);
  EXPECT_EQ(SessionBackups::Copies(file.path()).back(), before);
  EXPECT_EQ(BinaryFile::Read(copy), original);
  // The oldest state was kept too, as a save keeps it.
  EXPECT_EQ(BinaryFile::Read(FileBackup::BackupPath(file.path())), changed);

  clock.Advance(60);
  BackupRestore::Restore(file.path(), before, clock);
  EXPECT_EQ(file.Bytes(), changed);
}

TEST_F(BackupRestoreTest, TheFileStaysThePlayersFile) {
#ifdef _WIN32
  GTEST_SKIP() << "links need rights a test run on Windows may not have";
#else
  const fs::path second = folder.path() / "second-name.sav";
  const fs::path link = folder.path() / "link.sav";
  fs::create_hard_link(file.path(), second);
  fs::create_symlink(file.path(), link);
  fs::permissions(file.path(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  struct stat before {};
  ASSERT_EQ(::stat(file.path().c_str(), &before), 0);

  BackupRestore::Restore(file.path(), copy, clock);

  struct stat after {};
  ASSERT_EQ(::stat(file.path().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(BinaryFile::Read(second), original);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(BinaryFile::Read(link), original);
#endif
}

// A copy is judged by what it is, not by how it differs from the file: one too short to be a
// data file is refused; one of another length that holds the slots is put back, length and all.
TEST_F(BackupRestoreTest, ACopyTooShortToBeADataFileIsRefusedAndAnotherLengthIsTaken) {
  const fs::path tooShort = folder.Write(
      "short.bak",
      Bytes(original.begin(), original.begin() + SaveFileFixture::SlotOffset(128) - 1));
  const std::string message = Refusal(tooShort);
  EXPECT_NE(message.find("不是完整的存档"), std::string::npos) << message;
  EXPECT_NE(message.find("存档没有改动"), std::string::npos) << message;
  EXPECT_EQ(file.Bytes(), changed);
  EXPECT_EQ(SessionBackups::Copies(file.path()), std::vector<fs::path>{copy});
  EXPECT_FALSE(fs::exists(FileBackup::BackupPath(file.path())));

  const Bytes whole(original.begin(), original.begin() + SaveFileFixture::SlotOffset(128));
  const fs::path shorter = folder.Write("shorter.bak", whole);
  const RestoreResult result = BackupRestore::Restore(file.path(), shorter, clock);
  EXPECT_EQ(result.kind, RestoreResult::Kind::Written);
  EXPECT_EQ(file.Bytes(), whole);
  EXPECT_EQ(BinaryFile::Read(result.before), changed);
}

// A damaged file is brought back, in place where it is still there: its state first kept as a
// session copy when it holds anything, a file that is gone made again at its path.
TEST_F(BackupRestoreTest, ADamagedOrGoneFileIsBroughtBack) {
  const std::size_t slotsEnd = SaveFileFixture::SlotOffset(128);
  const Damage damages[] = {
      {"cut short", slotsEnd / 2},
      {"cut inside the header", 10},
      {"empty", 0},
      {"longer", original.size() + 1000},
      // Past what is read whole: only the copy is.
      {"grown past 16 MiB", 17 * 1024 * 1024},
      {"gone", 0, true},
  };
  for (const Damage& c : damages) {
    SCOPED_TRACE(c.label);
    TempFolder place;
    const SaveFileFixture game(place.path(), {3, 7, 9});
    const fs::path good = SessionBackups::Make(game.path(), clock).value();
#ifndef _WIN32
    // A second name of the file shows that it is written in place.
    const fs::path second = place.path() / "second.sav";
    fs::create_hard_link(game.path(), second);
#endif
    const Bytes damaged = c.On(game.path(), game.Bytes());
    clock.Advance(60);

    const RestoreResult result = BackupRestore::Restore(game.path(), good, clock);
    EXPECT_EQ(result.kind, c.gone ? RestoreResult::Kind::Made : RestoreResult::Kind::Written);
    EXPECT_EQ(game.Bytes(), original);
    // The oldest state kept for ever is one that holds every slot.
    const fs::path bak = FileBackup::BackupPath(game.path());
    EXPECT_EQ(fs::exists(bak), damaged.size() >= slotsEnd);
    if (fs::exists(bak)) {
      EXPECT_EQ(BinaryFile::Read(bak), damaged);
    }
    if (damaged.empty()) {
      // Nothing was there to keep.
      EXPECT_TRUE(result.before.empty());
      EXPECT_EQ(SessionBackups::Copies(game.path()), std::vector<fs::path>{good});
    } else {
      EXPECT_EQ(BinaryFile::Read(result.before), damaged);
      EXPECT_EQ(SessionBackups::Copies(game.path()), (std::vector<fs::path>{good, result.before}));
#ifndef _WIN32
      EXPECT_EQ(BinaryFile::Read(second), original);
#endif
    }
  }
}

TEST_F(BackupRestoreTest, ACopyThatCannotBeReadIsRefusedAndTheFileIsUnchanged) {
  struct Case {
    const char* what;
    fs::path path;
  };
  std::vector<Case> cases = {
      {"missing", folder.path() / "missing.bak"},
      {"folder", folder.path()},
  };
#ifndef _WIN32
  const fs::path fifo = folder.path() / "fifo.bak";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({"FIFO", fifo});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = Refusal(c.path);
    EXPECT_NE(message.find("无法读取备份"), std::string::npos) << message;
    EXPECT_EQ(file.Bytes(), changed);
    EXPECT_EQ(SessionBackups::Copies(file.path()), std::vector<fs::path>{copy});
  }
  // Nor is the file itself a backup of itself.
  EXPECT_NE(Refusal(file.path()).find("这就是存档文件本身"), std::string::npos);
}

// A gone file whose folder is gone too cannot be made again; nothing else is made either.
TEST_F(BackupRestoreTest, AGoneFileThatCannotBeMadeAgainSaysWhy) {
  const fs::path elsewhere = folder.path() / "gone" / "svd_sys.sav";
  try {
    BackupRestore::Restore(elsewhere, copy, clock);
    ADD_FAILURE() << "the restore went through";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("无法新建文件 " + PathText(elsewhere)),
              std::string::npos)
        << error.what();
  }
  EXPECT_FALSE(fs::exists(elsewhere.parent_path()));
}

TEST_F(BackupRestoreTest, FilesInTheFolderThatAreNotOursAreLeftAlone) {
  const fs::path backups = SessionBackups::Folder(file.path());
  const fs::path notes = folder.Write(backups / "notes.txt", "keep");
  const fs::path alike = folder.Write(backups / "svd_sys.sav.2000-01-01_000000.bak", "keep");
  BackupRestore::Restore(file.path(), copy, clock);
  EXPECT_EQ(BinaryFile::Read(notes), (Bytes{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(BinaryFile::Read(alike), (Bytes{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(file.Bytes(), original);
}

}  // namespace
}  // namespace san8::test
