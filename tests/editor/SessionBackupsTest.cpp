// A copy of the data file from before each editing session, in "<file>.backups".
#include "SessionBackups.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "EditorFlowTest.h"
#include "FakeClock.h"
#include "FileBackup.h"
#include "FileError.h"
#include "FileFaults.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::vector<fs::path>& paths) {
  std::vector<std::string> names;
  for (const fs::path& path : paths) names.push_back(path.filename().string());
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
  EXPECT_EQ(*copy,
            folder.path() / "svd_sys.sav.backups" / "svd_sys.sav.2026-12-15_081530.000001.bak");
  EXPECT_EQ(BinaryFile::Read(*copy), (Bytes{1, 2, 3}));
  // Written under a temporary name first, which is gone.
  EXPECT_EQ(TempFolder::NamesIn(SessionBackups::Folder(file)),
            std::vector<std::string>{"svd_sys.sav.2026-12-15_081530.000001.bak"});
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

TEST_F(SessionBackupsTest, CopiesInOneSecondAreNumberedInOrderAndNoneIsOverwritten) {
  std::vector<std::string> expected;
  for (unsigned char n = 0; n < 11; ++n) {
    BinaryFile::Write(file, Bytes{n});
    ASSERT_TRUE(SessionBackups::Make(file, clock));
  }
  const std::vector<fs::path> copies = SessionBackups::Copies(file);
  ASSERT_EQ(copies.size(), 11u);
  EXPECT_EQ(copies[0].filename(), "svd_sys.sav.2026-12-15_081530.000001.bak");
  EXPECT_EQ(copies[1].filename(), "svd_sys.sav.2026-12-15_081530.000002.bak");
  EXPECT_EQ(copies[10].filename(), "svd_sys.sav.2026-12-15_081530.000011.bak");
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
    EXPECT_NE(std::string(error.what()).find("svd_sys.sav.2026-12-15_081530.000001.bak"),
              std::string::npos)
        << error.what();
  }
  EXPECT_EQ(BinaryFile::Read(SessionBackups::Folder(file)),
            Bytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'l', 'd', 'e', 'r'}));
}

TEST_F(SessionBackupsTest, AClockSetBackKeepsTheNewCopyAndTheOrderTheyWereMadeIn) {
  // Twenty sessions while the local time ran eight hours ahead...
  clock.Advance(8 * 3600);
  std::vector<fs::path> made;
  for (unsigned char n = 0; n < 20; ++n) {
    BinaryFile::Write(file, Bytes{n});
    clock.Advance(60);
    made.push_back(SessionBackups::Make(file, clock).value());
  }
  // ...then one at the right time, earlier than every one of them.
  clock.Advance(-8 * 3600 - 20 * 60);
  BinaryFile::Write(file, Bytes{99});
  const auto copy = SessionBackups::Make(file, clock);
  ASSERT_TRUE(copy.has_value());
  ASSERT_TRUE(fs::exists(*copy));
  EXPECT_EQ(BinaryFile::Read(*copy), Bytes{99});
  made.push_back(*copy);
  EXPECT_EQ(SessionBackups::Copies(file), std::vector<fs::path>(made.begin() + 1, made.end()));

  // Unchanged since, the file is what the copy made last holds, however the clock reads now...
  clock.Advance(-3600);
  EXPECT_FALSE(SessionBackups::Make(file, clock));
  // ...and a state only the copy with the latest time holds is not taken for the newest.
  BinaryFile::Write(file, Bytes{19});
  EXPECT_TRUE(SessionBackups::Make(file, clock));
}

TEST_F(SessionBackupsTest, CopiesNamedByOlderVersionsCountAsOlderThanNumberedOnes) {
  const fs::path backups = SessionBackups::Folder(file);
  // Named by the time alone, one of them on a clock far ahead.
  const fs::path first =
      folder.Write(backups / "svd_sys.sav.2030-01-01_000000.bak", Bytes{7, 7, 7});
  const fs::path second =
      folder.Write(backups / "svd_sys.sav.2030-01-01_000000_02.bak", Bytes{1, 2, 3});
  // The file is what the later of them holds: nothing to copy.
  EXPECT_FALSE(SessionBackups::Make(file, clock));
  BinaryFile::Write(file, Bytes{4, 5, 6});
  const auto copy = SessionBackups::Make(file, clock);
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(SessionBackups::Copies(file), (std::vector<fs::path>{first, second, *copy}));
}

TEST_F(SessionBackupsTest, OnlyItsOwnCopiesAreRemovedEvenWhenOthersHaveTheirNames) {
  const fs::path backups = SessionBackups::Folder(file);
  // Named as our copies are, but of another size than a copy of this file...
  const std::vector<std::string> foreign = {
      "svd_sys.sav.2000-01-01_000000.bak",
      "svd_sys.sav.2000-01-01_000000_02.bak",
      "svd_sys.sav.2000-01-01_000000.000001.bak",
  };
  for (const std::string& name : foreign) folder.Write(backups / name, "keep");
#ifndef _WIN32
  // ...or a link, here to the game file itself.
  const fs::path link = backups / "svd_sys.sav.2000-01-01_000001.bak";
  fs::create_symlink(file, link);
#endif

  std::vector<fs::path> made;
  for (unsigned char n = 0; n < 21; ++n) {
    BinaryFile::Write(file, Bytes{n});
    clock.Advance(3600);
    made.push_back(SessionBackups::Make(file, clock).value());
  }
  for (const std::string& name : foreign) {
    EXPECT_EQ(BinaryFile::Read(backups / name), Bytes({'k', 'e', 'e', 'p'})) << name;
  }
#ifndef _WIN32
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(BinaryFile::Read(file), Bytes{20});
#endif
  EXPECT_FALSE(fs::exists(made[0]));
  for (std::size_t i = 1; i < made.size(); ++i) EXPECT_TRUE(fs::exists(made[i])) << i;
}

struct TakenFolderName {
  const char* label;
  void (*place)(const fs::path& at, const fs::path& file);
  const char* says;  // what the refusal must name
};

void PrintTo(const TakenFolderName& c, std::ostream* out) { *out << c.label; }

class TakenFolderNameTest : public SessionBackupsTest,
                            public ::testing::WithParamInterface<TakenFolderName> {};

TEST_P(TakenFolderNameTest, TheRefusalNamesWhatStandsThere) {
  const fs::path backups = SessionBackups::Folder(file);
  GetParam().place(backups, file);
  try {
    SessionBackups::Make(file, clock);
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    EXPECT_EQ(message.find("文件夹或其他"), std::string::npos) << message;
  }
  EXPECT_EQ(BinaryFile::Read(file), (Bytes{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(What, TakenFolderNameTest,
                         ::testing::Values(TakenFolderName{"PlainFile",
                                                           [](const fs::path& at, const fs::path&) {
                                                             BinaryFile::Write(at, "x");
                                                           },
                                                           "该名称已被一个普通文件占用"}
#ifndef _WIN32
                                           ,
                                           TakenFolderName{
                                               "LinkToTheFile",
                                               [](const fs::path& at, const fs::path& file) {
                                                 fs::create_symlink(file, at);
                                               },
                                               "该名称已被一个链接占用"},
                                           TakenFolderName{"Fifo",
                                                           [](const fs::path& at, const fs::path&) {
                                                             ASSERT_EQ(::mkfifo(at.c_str(), 0600),
                                                                       0);
                                                           },
                                                           "该名称已被一个管道（FIFO）占用"}
#endif
                                           ),
                         [](const ::testing::TestParamInfo<TakenFolderName>& info) {
                           return std::string(info.param.label);
                         });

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
  EXPECT_EQ(Names(copies), (std::vector<std::string>{"svd_sys.sav.2026-12-15_081530.000001.bak",
                                                     "svd_sys.sav.2026-12-16_081530.000002.bak",
                                                     "svd_sys.sav.2026-12-17_081530.000003.bak"}));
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
  // The .bak is there already, and the system refuses to make the copy (as a full disk does).
  BinaryFile::Write(BackupOf(file.path()), original);
  const fs::path copy =
      SessionBackups::Folder(file.path()) / "svd_sys.sav.2026-12-15_081530.000001.bak";
  test::FileFaults faults;
  faults.Fail(NativeFile::Call::CreateNew, test::FileFaults::kForever, test::FileFaults::kRefusal);
  view.abilityTexts[0] = "42";

  const std::string message = FailingSaveMessage();
  EXPECT_TRUE(Says(message, kBackupRefusal));
  EXPECT_TRUE(Says(message, PathText(copy).c_str()));
  EXPECT_EQ(file.Bytes(), original);
  EXPECT_FALSE(fs::exists(copy));

  EXPECT_TRUE(Says(message, test::FileFaults::Reason(test::FileFaults::kRefusal).c_str()));
  // Once the system lets it, the next save makes the copy and goes through.
  faults.Fail(NativeFile::Call::CreateNew, 0, 0);
  state.Save_ButtonClick();
  EXPECT_EQ(BinaryFile::Read(copy), original);
  EXPECT_EQ(DecodeBytes(file.SlotBytes(7)).abilities[0], 42);
}

// The game may replace or rewrite the file while the backups are made; the save looks again
// right before it writes. The fake clock is read while the session copy is named.
TEST_F(SessionSaveTest, ASlotRewrittenWhileTheBackupsAreMadeIsNotOverwritten) {
  OpenAsCandidate(file.path());
  state.Button_NextClick();
  view.abilityTexts[0] = "42";
  const long offset = SaveFileFixture::SlotOffset(7) + 40;
  const unsigned char gameByte = static_cast<unsigned char>(file.Bytes()[offset] ^ 0x5A);
  clock.OnNextRead([&] { file.PatchByte(offset, gameByte); });
  const Bytes expected = [&] {
    Bytes bytes = file.Bytes();
    bytes[offset] = gameByte;
    return bytes;
  }();

  EXPECT_TRUE(Says(FailingSaveMessage(), kChangedOnDiskRefusal));
  EXPECT_EQ(file.Bytes(), expected);
}

TEST_F(SessionSaveTest, AFileReplacedWhileTheBackupsAreMadeIsNotWrittenInto) {
  OpenAsCandidate(file.path());
  state.Button_NextClick();
  view.abilityTexts[0] = "42";
  Bytes replacement = file.Bytes();
  replacement[SaveFileFixture::SlotOffset(7) + 40] ^= 0x5A;
  clock.OnNextRead([&] {
    const fs::path next = folder.Write("svd_sys.sav.new", replacement);
#ifdef _WIN32
    // Windows moves nothing over an open file: a program replacing it moves the old one aside.
    fs::rename(file.path(), fs::path(file.path()).replace_filename("svd_sys.sav.old"));
#endif
    fs::rename(next, file.path());
  });

  EXPECT_TRUE(Says(FailingSaveMessage(), kGoneRefusal));
  EXPECT_EQ(file.Bytes(), replacement);
}

#ifndef _WIN32

// Something put at a name a backup's temporary file had in earlier versions: a link to the game
// file, a second name of it (a hard link), a FIFO. The save must neither write through it nor
// wait on it, nor take it away.
struct TemporaryObstacle {
  const char* label;
  void (*place)(const fs::path& at, const fs::path& file);
};

void PrintTo(const TemporaryObstacle& c, std::ostream* out) { *out << c.label; }

struct TemporaryName {
  const char* label;
  fs::path (*of)(const fs::path& file);
};

void PrintTo(const TemporaryName& c, std::ostream* out) { *out << c.label; }

class TemporaryObstacleTest
    : public SessionSaveTest,
      public ::testing::WithParamInterface<std::tuple<TemporaryObstacle, TemporaryName>> {};

TEST_P(TemporaryObstacleTest, TheSaveNeitherWritesThroughItNorWaitsOnIt) {
  const auto& [obstacle, name] = GetParam();
  OpenAsCandidate(file.path());
  state.Button_NextClick();
  const Bytes original = file.Bytes();
  const fs::path temporary = name.of(file.path());
  fs::create_directories(temporary.parent_path());
  obstacle.place(temporary, file.path());
  const auto links = fs::hard_link_count(file.path());
  const auto obstacleType = fs::symlink_status(temporary).type();
  view.abilityTexts[0] = "42";

  auto saving = std::async(std::launch::async, [&] {
    try {
      state.Save_ButtonClick();
      return std::string();
    } catch (const FileError& error) {
      return std::string(error.what());
    }
  });
  int reader = -1;
  if (saving.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the save waits on the FIFO";
    // A reader lets the waiting writer go on.
    reader = ::open(temporary.c_str(), O_RDONLY | O_NONBLOCK);
  }
  const std::string error = saving.get();
  if (reader >= 0) ::close(reader);
  EXPECT_EQ(error, "");

  // The game file holds the save and nothing else changed; it has one name.
  const Bytes now = file.Bytes();
  ASSERT_EQ(now.size(), original.size());
  EXPECT_EQ(now, WithSlotFrom(original, now, 7));
  EXPECT_EQ(DecodeBytes(file.SlotBytes(7)).abilities[0], 42);
  // The game file keeps the names it had, and what stands at the name a copy's temporary once
  // had is left as it is.
  EXPECT_EQ(fs::hard_link_count(file.path()), links);
  EXPECT_EQ(fs::symlink_status(temporary).type(), obstacleType);
  // Both backups are files of their own holding the file as it was.
  const std::vector<fs::path> copies = SessionBackups::Copies(file.path());
  ASSERT_EQ(copies.size(), 1u);
  for (const fs::path& backup : {BackupOf(file.path()), copies[0]}) {
    EXPECT_EQ(fs::symlink_status(backup).type(), fs::file_type::regular) << backup;
    EXPECT_EQ(fs::hard_link_count(backup), 1u) << backup;
    EXPECT_EQ(BinaryFile::Read(backup), original) << backup;
  }
}

INSTANTIATE_TEST_SUITE_P(Everywhere, TemporaryObstacleTest,
                         ::testing::Combine(
                             ::testing::Values(
                                 TemporaryObstacle{"Link",
                                                   [](const fs::path& at, const fs::path& file) {
                                                     fs::create_symlink(file, at);
                                                   }},
                                 TemporaryObstacle{"HardLink",
                                                   [](const fs::path& at, const fs::path& file) {
                                                     fs::create_hard_link(file, at);
                                                   }},
                                 TemporaryObstacle{
                                     "Fifo",
                                     [](const fs::path& at, const fs::path&) {
                                       ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
                                     }}),
                             ::testing::Values(
                                 TemporaryName{
                                     "OldestBackup",
                                     [](const fs::path&
                                            file) { return fs::path(BackupOf(file)) += ".tmp"; }},
                                 TemporaryName{
                                     "SessionCopy",
                                     [](const fs::path& file) {
                                       return SessionBackups::Folder(file) /
                                              "svd_sys.sav.2026-12-15_081530.000001.bak.tmp";
                                     }})),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).label) + "At" +
                                  std::get<1>(info.param).label;
                         });

#endif

#ifdef _WIN32

// A CD install keeps upper-case names: SVD_SYS.SAV in c:\sango8, found by the open as
// c:\sango8\svd_sys.sav, chosen another time as C:\SANGO8\SVD_SYS.SAV. Windows takes both for
// the one file, and so do its copies: one series, numbered on from a copy an earlier version
// named in lower case, and every new one spelled as the folder spells the file.
class UpperCaseInstallTest : public EditorFlowTest {
 protected:
  void SetUp() override {
    if (fs::exists(kFolder))
      GTEST_SKIP() << "c:\\sango8 exists on this machine; the test does not touch it";
    fs::create_directories(kFolder);
    owned_ = true;
  }
  void TearDown() override {
    if (owned_) fs::remove_all(kFolder);
  }

  const fs::path kFolder = L"c:\\sango8";

 private:
  bool owned_ = false;
};

TEST_F(UpperCaseInstallTest, OneFileHasOneSeriesOfCopiesWhateverPathNamedIt) {
  SaveFileFixture file(kFolder, {3, 7, 9}, "SVD_SYS.SAV");
  const Bytes first = file.Bytes();
  const fs::path older =
      kFolder / "svd_sys.sav.backups" / "svd_sys.sav.2026-12-14_081530.000001.bak";
  fs::create_directories(older.parent_path());
  Bytes earlier = first;
  earlier[SaveFileFixture::SlotOffset(3)] ^= 1;
  BinaryFile::Write(older, earlier);

  state.SetCandidatePaths({L"c:\\sango8\\svd_sys.sav"});
  state.Load_ButtonClick();
  ASSERT_NE(state.file(), nullptr);
  EXPECT_EQ(state.file()->path(), kFolder / "SVD_SYS.SAV");
  state.Button_NextClick();
  view.abilityTexts[0] = "50";
  state.Save_ButtonClick();
  const Bytes second = file.Bytes();

  clock.Advance(60);
  state.OpenFile(L"C:\\SANGO8\\SVD_SYS.SAV");
  ASSERT_NE(state.file(), nullptr);
  EXPECT_EQ(state.file()->path(), fs::path(L"C:\\SANGO8\\SVD_SYS.SAV"));
  state.Button_NextClick();
  view.abilityTexts[0] = "51";
  state.Save_ButtonClick();

  for (const fs::path& named :
       {fs::path(L"c:\\sango8\\svd_sys.sav"), fs::path(L"C:\\SANGO8\\SVD_SYS.SAV")}) {
    const std::vector<fs::path> copies = SessionBackups::Copies(named);
    EXPECT_EQ(Names(copies),
              (std::vector<std::string>{"svd_sys.sav.2026-12-14_081530.000001.bak",
                                        "SVD_SYS.SAV.2026-12-15_081530.000002.bak",
                                        "SVD_SYS.SAV.2026-12-15_081630.000003.bak"}));
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(BinaryFile::Read(copies[1]), first);
    EXPECT_EQ(BinaryFile::Read(copies[2]), second);
  }
  // One .bak, beside the file, in the file's own spelling.
  EXPECT_EQ(TempFolder::NamesIn(kFolder),
            (std::vector<std::string>{"SVD_SYS.SAV", "SVD_SYS.SAV.bak", "svd_sys.sav.backups"}));
}

#endif

}  // namespace
}  // namespace san8::test
