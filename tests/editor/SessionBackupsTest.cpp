// A copy of the data file from before each editing session, in "<file>.backups".
#include "SessionBackups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "EditorFlowTest.h"
#include "FakeClock.h"
#include "FileError.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::vector<fs::path>& paths) {
  std::vector<std::string> names;
  for (const fs::path& path : paths) names.push_back(path.filename().string());
  return names;
}

// Everything in a folder, by name.
std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class SessionBackupsTest : public ::testing::Test {
 protected:
  SessionBackupsTest() : file(folder.Write("svd_sys.sav", Bytes{1, 2, 3})) {}

  TempFolder folder;
  fs::path file;
  FakeClock clock;
};

TEST_F(SessionBackupsTest, ACopyIsNamedByTheLocalTimeBesideTheFile) {
  const auto copy = SessionBackups::Make(file, clock);
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(*copy, folder.path() / "svd_sys.sav.backups" / "svd_sys.sav.2026-12-15_081530.bak");
  EXPECT_EQ(BinaryFile::Read(*copy), (Bytes{1, 2, 3}));
  // Written under a temporary name first, which is gone.
  EXPECT_EQ(FolderNames(SessionBackups::Folder(file)),
            std::vector<std::string>{"svd_sys.sav.2026-12-15_081530.bak"});
}

TEST_F(SessionBackupsTest, NoCopyWhenTheNewestAlreadyHoldsTheFile) {
  ASSERT_TRUE(SessionBackups::Make(file, clock));
  clock.Advance(60);
  EXPECT_FALSE(SessionBackups::Make(file, clock));

  // An older copy with the same bytes does not count: only the newest.
  BinaryFile::Write(file, Bytes{4});
  clock.Advance(60);
  ASSERT_TRUE(SessionBackups::Make(file, clock));
  BinaryFile::Write(file, Bytes{1, 2, 3});
  clock.Advance(60);
  EXPECT_TRUE(SessionBackups::Make(file, clock));
  EXPECT_EQ(SessionBackups::Copies(file).size(), 3u);
}

TEST_F(SessionBackupsTest, CopiesInOneSecondAreNumberedAndNoneIsOverwritten) {
  std::vector<std::string> expected;
  for (unsigned char n = 0; n < 11; ++n) {
    BinaryFile::Write(file, Bytes{n});
    ASSERT_TRUE(SessionBackups::Make(file, clock));
  }
  const std::vector<fs::path> copies = SessionBackups::Copies(file);
  ASSERT_EQ(copies.size(), 11u);
  EXPECT_EQ(copies[0].filename(), "svd_sys.sav.2026-12-15_081530.bak");
  EXPECT_EQ(copies[1].filename(), "svd_sys.sav.2026-12-15_081530_02.bak");
  EXPECT_EQ(copies[10].filename(), "svd_sys.sav.2026-12-15_081530_11.bak");
  for (unsigned char n = 0; n < 11; ++n) EXPECT_EQ(BinaryFile::Read(copies[n]), Bytes{n});
  // Their names sort as they were made.
  std::vector<std::string> names = Names(copies);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST_F(SessionBackupsTest, KeepsTheNewestTwentyOfItsOwnAndNothingElseIsRemoved) {
  const fs::path backups = SessionBackups::Folder(file);
  fs::create_directory(backups);
  // Files the program did not name, some of them much like its own.
  const std::vector<std::string> foreign = {
      "notes.txt",
      "svd_sys.sav.2000-01-01_000000.bak.old",
      "svd_sys.sav.2000-01-01_000000_1.bak",
      "svd_sys.sav.2000-01-01_00000.bak",
      "other.sav.2000-01-01_000000.bak",
      "svd_sys.sav.bak",
  };
  for (const std::string& name : foreign) BinaryFile::Write(backups / name, "keep");
  fs::create_directory(backups / "svd_sys.sav.1999-01-01_000000.bak");

  std::vector<fs::path> made;
  for (int n = 0; n < 21; ++n) {
    BinaryFile::Write(file, Bytes{static_cast<unsigned char>(n)});
    clock.Advance(3600);
    made.push_back(SessionBackups::Make(file, clock).value());
  }
  // The 21st copy took the place of the first, and only of it.
  const std::vector<fs::path> copies = SessionBackups::Copies(file);
  EXPECT_EQ(copies, std::vector<fs::path>(made.begin() + 1, made.end()));
  EXPECT_FALSE(fs::exists(made[0]));
  for (const std::string& name : foreign) {
    EXPECT_EQ(BinaryFile::Read(backups / name), Bytes({'k', 'e', 'e', 'p'})) << name;
  }
  EXPECT_TRUE(fs::is_directory(backups / "svd_sys.sav.1999-01-01_000000.bak"));
}

TEST_F(SessionBackupsTest, ACopyThatCannotBeMadeIsAnErrorNamingIt) {
  // The folder's name is taken by a file.
  BinaryFile::Write(SessionBackups::Folder(file), "not a folder");
  try {
    SessionBackups::Make(file, clock);
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("svd_sys.sav.2026-12-15_081530.bak"),
              std::string::npos)
        << error.what();
  }
  EXPECT_EQ(BinaryFile::Read(SessionBackups::Folder(file)), Bytes({'n', 'o', 't', ' ', 'a', ' ',
                                                                    'f', 'o', 'l', 'd', 'e', 'r'}));
}

// ---- through the editor's save ------------------------------------------------------------

class SessionSaveTest : public EditorFlowTest {
 protected:
  SessionSaveTest() : file(folder.path(), {3, 7, 9}) {}

  // Opens the file, shows slot 7, changes its 武力 and saves.
  void EditAndSave(int wuli) {
    OpenAsCandidate(file.path());
    state.Button_NextClick();
    view.abilityTexts[0] = std::to_string(wuli);
    state.Save_ButtonClick();
  }

  SaveFileFixture file;
};

TEST_F(SessionSaveTest, EachOpenBacksUpTheFileAsItWasBeforeItsFirstSave) {
  std::vector<Bytes> before;
  for (int session = 0; session < 3; ++session) {
    before.push_back(file.Bytes());
    EditAndSave(10 + session);
    // Later saves of the same open make no copy.
    view.abilityTexts[1] = "55";
    state.Save_ButtonClick();
    clock.Advance(86400);
  }
  const std::vector<fs::path> copies = SessionBackups::Copies(file.path());
  ASSERT_EQ(copies.size(), 3u);
  for (std::size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(BinaryFile::Read(copies[i]), before[i]);
  EXPECT_EQ(Names(copies), (std::vector<std::string>{"svd_sys.sav.2026-12-15_081530.bak",
                                                     "svd_sys.sav.2026-12-16_081530.bak",
                                                     "svd_sys.sav.2026-12-17_081530.bak"}));
  // The oldest state stays in the .bak.
  EXPECT_EQ(BinaryFile::Read(BackupOf(file.path())), before[0]);
}

TEST_F(SessionSaveTest, AnOpenOfAnUnchangedFileMakesNoSecondCopy) {
  EditAndSave(10);
  clock.Advance(60);
  // Copies the file as the first session left it, then writes the same bytes again...
  EditAndSave(10);
  clock.Advance(60);
  // ...so the third session finds the file just as the newest copy holds it.
  EditAndSave(10);
  EXPECT_EQ(SessionBackups::Copies(file.path()).size(), 2u);
}

TEST_F(SessionSaveTest, ACopyThatCannotBeWrittenRefusesTheSaveAndWritesNothing) {
  OpenAsCandidate(file.path());
  state.Button_NextClick();
  const Bytes original = file.Bytes();
  // Something that is no file stands at the copy's temporary name.
  const fs::path copy =
      SessionBackups::Folder(file.path()) / "svd_sys.sav.2026-12-15_081530.bak";
  fs::create_directories(fs::path(copy) += ".tmp");
  view.abilityTexts[0] = "42";

  const std::string message = FailingSaveMessage();
  EXPECT_TRUE(Says(message, kBackupRefusal));
  EXPECT_TRUE(Says(message, PathText(copy).c_str()));
  EXPECT_EQ(file.Bytes(), original);
  EXPECT_FALSE(fs::exists(copy));

  // Once the obstacle is gone the next save makes the copy and goes through.
  fs::remove(fs::path(copy) += ".tmp");
  state.Save_ButtonClick();
  EXPECT_EQ(BinaryFile::Read(copy), original);
  EXPECT_EQ(DecodeBytes(file.SlotBytes(7)).abilities[0], 42);
}

}  // namespace
}  // namespace san8::test
