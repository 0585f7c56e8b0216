// 文件 → 恢复备份… in the editor: the backups offered, a choice and a confirmation before
// anything is written, the file opened again after, and every way of stopping leaves all as it
// was, a changed character included.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BackupCatalog.h"
#include "Damage.h"
#include "EditorFlowTest.h"
#include "FileBackup.h"
#include "FileComparison.h"
#include "SessionBackups.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

// A file with three characters, saved in two sessions: 武力 of the first character 11 in the
// first, of the second 22 in the second. Its backups then are, newest first: the copy before
// the second session, the copy before the first, the .bak (both the original).
class RestoreFlowTest : public EditorFlowTest {
 protected:
  RestoreFlowTest() : file(folder.path(), {3, 7, 9}) {
    original = file.Bytes();
    OpenAsCandidate(file.path());
    view.abilityTexts[0] = "11";
    state.Save_ButtonClick();
    afterFirst = file.Bytes();
    clock.Advance(60);
    OpenAsCandidate(file.path());
    view.ClickRow(1);
    view.abilityTexts[0] = "22";
    state.Save_ButtonClick();
    now = file.Bytes();
    clock.Advance(60);
    view.ClickRow(0);
    copies = SessionBackups::Copies(file.path());
  }

  std::vector<fs::path> Offered() const {
    std::vector<fs::path> paths;
    if (view.offered.empty()) return paths;
    for (const BackupEntry& entry : view.offered.back()) paths.push_back(entry.path);
    return paths;
  }

  std::string FailingRestoreMessage() {
    try {
      state.RestoreClick();
    } catch (const FileError& e) {
      return e.what();
    }
    ADD_FAILURE() << "the restore went through";
    return {};
  }

  static std::string Name(const fs::path& path) { return path.filename().string(); }

  SaveFileFixture file;
  Bytes original;
  Bytes afterFirst;
  Bytes now;
  std::vector<fs::path> copies;
};

TEST_F(RestoreFlowTest, OffersTheBackupsNewestFirstAndCancelWritesNothing) {
  ASSERT_EQ(copies.size(), 2u);
  view.choices = {std::nullopt};
  state.RestoreClick();
  ASSERT_EQ(view.offered.size(), 1u);
  EXPECT_EQ(Offered(), (std::vector<fs::path>{copies[1], copies[0], BackupOf(file.path())}));
  const std::vector<BackupEntry>& entries = view.offered.back();
  const std::string first = view.rows[0];
  const std::string second = view.rows[1];
  EXPECT_EQ(BackupCatalog::DifferenceText(entries[0]), "1 人不同：" + second);
  EXPECT_EQ(entries[1].differing.size(), 2u);
  EXPECT_FALSE(entries[1].oldest);
  EXPECT_TRUE(entries[2].oldest);
  EXPECT_TRUE(view.confirmed.empty());
  EXPECT_EQ(file.Bytes(), now);
  EXPECT_EQ(SessionBackups::Copies(file.path()), copies);
  EXPECT_EQ(view.status, Status("1/3"));
}

TEST_F(RestoreFlowTest, NoToTheConfirmationWritesNothing) {
  view.choices = {Name(copies[0])};
  view.confirmations = {false};
  state.RestoreClick();
  ASSERT_EQ(view.confirmed.size(), 1u);
  EXPECT_EQ(view.confirmed[0].path, copies[0]);
  EXPECT_EQ(file.Bytes(), now);
  EXPECT_EQ(SessionBackups::Copies(file.path()), copies);
  EXPECT_EQ(view.status, Status("1/3"));
}

TEST_F(RestoreFlowTest, ConfirmedRestoresOpensAgainAndCanBeUndone) {
  view.ClickRow(1);
  view.choices = {Name(BackupOf(file.path()).filename())};
  view.confirmations = {true};
  const int shown = view.showCount;
  state.RestoreClick();
  EXPECT_EQ(file.Bytes(), original);
  // Opened again: the first character shown as the file has it now.
  EXPECT_GT(view.showCount, shown);
  EXPECT_EQ(state.position(), 0);
  EXPECT_EQ(view.PanelValues().abilities[0], file.Values(3).abilities[0]);
  EXPECT_EQ(view.rows.size(), 3u);
  const std::vector<fs::path> after = SessionBackups::Copies(file.path());
  ASSERT_EQ(after.size(), 3u);
  const fs::path before = after.back();
  EXPECT_EQ(BinaryFile::Read(before), now);
  EXPECT_TRUE(Says(view.status, "已恢复")) << view.status;
  EXPECT_TRUE(Says(view.status, Name(before).c_str())) << view.status;
  EXPECT_TRUE(view.IsEnabled(form::Command::Restore));

  // Undone by restoring the copy it named.
  view.choices = {Name(before)};
  view.confirmations = {true};
  state.RestoreClick();
  EXPECT_EQ(file.Bytes(), now);
  EXPECT_EQ(view.PanelValues().abilities[0], 11);
}

TEST_F(RestoreFlowTest, TheSameBytesAgainWriteNothingAndSaySo) {
  // The newest copy is made before the second session's save: put the file back to it first.
  BinaryFile::Write(file.path(), afterFirst);
  OpenAsCandidate(file.path());
  view.choices = {Name(copies[1])};
  view.confirmations = {true};
  state.RestoreClick();
  EXPECT_EQ(file.Bytes(), afterFirst);
  EXPECT_EQ(SessionBackups::Copies(file.path()), copies);
  EXPECT_TRUE(Says(view.status, "没有改动")) << view.status;
}

// A changed character is asked about first, as for an open; stopping later keeps the change.
struct AskedCase {
  const char* label;
  UnsavedAnswer answer;
  std::optional<bool> confirm;  // nothing: the chooser is cancelled
  bool offered;
  bool restored;
  bool changeKeptInPanel;
};

void PrintTo(const AskedCase& c, std::ostream* out) { *out << c.label; }

class RestoreAsksFirstTest : public RestoreFlowTest,
                             public ::testing::WithParamInterface<AskedCase> {};

TEST_P(RestoreAsksFirstTest, EachAnswer) {
  const AskedCase& c = GetParam();
  view.abilityTexts[1] = "77";
  view.Edited();
  ASSERT_TRUE(view.changedMark);
  view.answers = {c.answer};
  if (c.offered)
    view.choices = {c.confirm ? std::optional<std::string>(Name(copies[0])) : std::nullopt};
  if (c.confirm) view.confirmations = {*c.confirm};
  state.RestoreClick();

  EXPECT_EQ(view.asked.size(), 1u);
  EXPECT_EQ(view.offered.size(), c.offered ? 1u : 0u);
  if (c.answer == UnsavedAnswer::Save) {
    // Saved first.
    EXPECT_EQ(DecodeBytes(file.Bytes(), SaveFileFixture::SlotOffset(3)).abilities[1], 77);
    ASSERT_FALSE(c.restored);
  }
  if (c.restored) {
    EXPECT_EQ(file.Bytes(), BinaryFile::Read(copies[0]));
    EXPECT_FALSE(view.changedMark);
    EXPECT_EQ(view.abilityTexts[1], std::to_string(file.Values(3).abilities[1]));
  } else if (c.answer != UnsavedAnswer::Save) {
    EXPECT_EQ(file.Bytes(), now);
  }
  EXPECT_EQ(view.abilityTexts[1] == "77", c.changeKeptInPanel);
  // A change still in the panel and not saved is still marked.
  EXPECT_EQ(view.changedMark, c.changeKeptInPanel && c.answer != UnsavedAnswer::Save);
  if (view.changedMark) {
    EXPECT_EQ(view.status, Status("1/3") + "  已修改");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RestoreAsksFirstTest,
    ::testing::Values(
        AskedCase{"CancelStays", UnsavedAnswer::Cancel, std::nullopt, false, false, true},
        AskedCase{"DontSaveThenChooserCancelled", UnsavedAnswer::DontSave, std::nullopt, true,
                  false, true},
        AskedCase{"DontSaveThenNo", UnsavedAnswer::DontSave, false, true, false, true},
        AskedCase{"DontSaveThenRestored", UnsavedAnswer::DontSave, true, true, true, false},
        AskedCase{"SaveThenChooserCancelled", UnsavedAnswer::Save, std::nullopt, true, false,
                  true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RestoreAsksFirstTest, SavedFirstThenRestoredTheSavedStateIsInTheNewCopy) {
  view.abilityTexts[1] = "77";
  view.Edited();
  view.answers = {UnsavedAnswer::Save};
  view.choices = {Name(copies[0])};
  view.confirmations = {true};
  state.RestoreClick();
  EXPECT_EQ(file.Bytes(), BinaryFile::Read(copies[0]));
  const std::vector<fs::path> after = SessionBackups::Copies(file.path());
  // The session had its copy already; the restore's own holds the file as just saved.
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(DecodeBytes(BinaryFile::Read(after[2]), SaveFileFixture::SlotOffset(3)).abilities[1],
            77);
}

TEST_F(RestoreFlowTest, ACopyTooShortToBeADataFileCannotBeRestoredAndTheFileIsUnchanged) {
  Bytes shorter = original;
  shorter.resize(SaveFileFixture::SlotOffset(128) - 1);
  const fs::path odd =
      SessionBackups::Folder(file.path()) / "svd_sys.sav.2026-12-15_090000.000099.bak";
  BinaryFile::Write(odd, shorter);
  view.abilityTexts[1] = "77";
  view.Edited();
  view.answers = {UnsavedAnswer::DontSave};
  view.choices = {Name(odd)};
  const std::string message = FailingRestoreMessage();
  ASSERT_FALSE(view.offered.empty());
  EXPECT_FALSE(view.offered.back().front().refusal.empty());
  EXPECT_EQ(view.offered.back().front().path, odd);
  EXPECT_TRUE(Says(message, "不是完整的存档")) << message;
  EXPECT_TRUE(Says(message, "存档没有改动")) << message;
  EXPECT_TRUE(view.confirmed.empty());
  EXPECT_EQ(file.Bytes(), now);
  EXPECT_EQ(view.abilityTexts[1], "77");
  EXPECT_TRUE(view.changedMark);
}

TEST_F(RestoreFlowTest, ACopyThatCannotBeReadIsRefusedAndTheFileIsUnchanged) {
  // Listed, then gone and a FIFO in its place before the restore reads it.
  view.whileChoosing = [&] {
    fs::remove(copies[0]);
#ifndef _WIN32
    ASSERT_EQ(::mkfifo(copies[0].c_str(), 0600), 0);
#endif
  };
  view.choices = {Name(copies[0])};
  view.confirmations = {true};
  const std::string message = FailingRestoreMessage();
  EXPECT_TRUE(Says(message, "无法读取备份")) << message;
  EXPECT_EQ(file.Bytes(), now);
  EXPECT_EQ(SessionBackups::Copies(file.path()).size(), 1u);
  EXPECT_EQ(view.status, Status("1/3"));
}

TEST_F(RestoreFlowTest, OthersFilesInTheFolderAreNotOffered) {
  const fs::path backups = SessionBackups::Folder(file.path());
  const fs::path notes = backups / "notes.txt";
  const fs::path alike = backups / "svd_sys.sav.2026-12-15_0900.bak";
  const fs::path other = backups / "other.sav.2026-12-15_090000.000001.bak";
  for (const fs::path& path : {notes, alike, other}) BinaryFile::Write(path, original);
  view.choices = {std::nullopt};
  state.RestoreClick();
  EXPECT_EQ(Offered(), (std::vector<fs::path>{copies[1], copies[0], BackupOf(file.path())}));
  EXPECT_EQ(BinaryFile::Read(notes), original);
}

// The flow for a file that did not open, damaged or gone: what the open offers at once.
TEST_F(RestoreFlowTest, AFileThatIsNotOpenIsBroughtBackAndOpened) {
  struct Case {
    Damage damage;
    const char* done;
  };
  const Case cases[] = {
      {{"cut short", 5000}, "已恢复 "},
      {{"empty", 0}, "（原来的存档是空的）"},
      {{"gone", 0, true}, "新建存档（原来的存档已不存在）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage.label);
    FailToOpen();
    const Bytes damaged = c.damage.On(file.path(), now);
    clock.Advance(60);
    const std::vector<fs::path> before = SessionBackups::Copies(file.path());
    view.choices = {Name(copies[1])};
    view.confirmations = {true};
    state.RestoreFile(file.path());

    ASSERT_EQ(view.confirmed.size(), 1u);
    EXPECT_TRUE(BackupCatalog::FileDamaged(view.confirmed[0]));
    EXPECT_EQ(file.Bytes(), afterFirst);
    // Opened: listed and shown as it is now.
    ASSERT_NE(state.file(), nullptr);
    EXPECT_EQ(state.count(), 3);
    EXPECT_TRUE(view.IsEnabled(form::Command::Restore));
    EXPECT_TRUE(Says(view.status, c.done)) << view.status;
    // The damaged state is kept when it held anything.
    const std::vector<fs::path> after = SessionBackups::Copies(file.path());
    if (damaged.empty()) {
      EXPECT_EQ(after, before);
    } else {
      ASSERT_EQ(after.size(), before.size() + 1);
      EXPECT_EQ(BinaryFile::Read(after.back()), damaged);
      EXPECT_TRUE(Says(view.status, Name(after.back()).c_str())) << view.status;
    }
    view.confirmed.clear();
  }
}

// Named by the player, a damaged file offers its backups at once, in place of the bare reason:
// declined, nothing is written; taken, the flow restores and opens it. At a fixed place the open
// stays silent, and with no backup there is only the reason.
TEST_F(RestoreFlowTest, ADamagedFileThePlayerNamesOffersItsBackupsAtOnce) {
  FailToOpen();
  view.problems.clear();
  Bytes damaged = now;
  damaged.resize(5000);
  BinaryFile::Write(file.path(), damaged);

  OpenAsCandidate(file.path());
  EXPECT_TRUE(view.restoreOffers.empty());
  EXPECT_EQ(state.file(), nullptr);

  view.takeRestoreOffer = false;
  state.OpenFile(file.path());
  ASSERT_EQ(view.restoreOffers.size(), 1u);
  EXPECT_TRUE(view.restoreOffers[0].first.damaged());
  EXPECT_EQ(view.restoreOffers[0].first.size, 5000);
  // The two session copies and the .bak.
  EXPECT_EQ(view.restoreOffers[0].second, 3u);
  EXPECT_TRUE(view.problems.empty());
  EXPECT_TRUE(view.offered.empty());
  EXPECT_EQ(file.Bytes(), damaged);
  EXPECT_EQ(state.file(), nullptr);
  EXPECT_EQ(view.status, kOpenError);

  view.takeRestoreOffer = true;
  view.choices = {Name(copies[1])};
  view.confirmations = {true};
  state.OpenFile(file.path());
  EXPECT_EQ(view.restoreOffers.size(), 2u);
  EXPECT_EQ(file.Bytes(), afterFirst);
  ASSERT_NE(state.file(), nullptr);
  EXPECT_EQ(state.count(), 3);
  EXPECT_EQ(BinaryFile::Read(SessionBackups::Copies(file.path()).back()), damaged);

  // No copy that could serve: the reason alone.
  BinaryFile::Write(file.path(), damaged);
  fs::remove_all(SessionBackups::Folder(file.path()));
  fs::remove(BackupOf(file.path()));
  state.OpenFile(file.path());
  EXPECT_EQ(view.restoreOffers.size(), 2u);
  ASSERT_EQ(view.problems.size(), 1u);
  EXPECT_TRUE(view.problems[0].damaged());
}

TEST_F(RestoreFlowTest, StoppingTheFlowForAFileThatIsNotOpenLeavesAllAsItWas) {
  FailToOpen();
  Bytes damaged = now;
  damaged.resize(100);
  BinaryFile::Write(file.path(), damaged);
  for (const bool chooserCancelled : {true, false}) {
    view.choices = {chooserCancelled ? std::nullopt : std::optional<std::string>(Name(copies[0]))};
    if (!chooserCancelled) view.confirmations = {false};
    state.RestoreFile(file.path());
    EXPECT_EQ(file.Bytes(), damaged);
    EXPECT_EQ(SessionBackups::Copies(file.path()), copies);
    EXPECT_EQ(state.file(), nullptr);
    EXPECT_EQ(view.status, kOpenError);
  }
}

#ifndef _WIN32
// Deleted while open (Windows keeps a file that is open at its path): 恢复备份… makes it again.
TEST_F(RestoreFlowTest, AnOpenFileDeletedMeanwhileIsMadeAgain) {
  fs::remove(file.path());
  view.choices = {Name(copies[1])};
  view.confirmations = {true};
  state.RestoreClick();
  EXPECT_EQ(file.Bytes(), afterFirst);
  EXPECT_EQ(view.PanelValues().abilities[0], 11);
  EXPECT_TRUE(Says(view.status, "新建存档")) << view.status;
}
#endif

TEST_F(EditorFlowTest, TheRestoreNeedsAnOpenFile) {
  EXPECT_FALSE(view.IsEnabled(form::Command::Restore));
  EXPECT_THROW(state.RestoreClick(), FileError);
  EXPECT_TRUE(view.offered.empty());
  // Enabled with any file open, one that lists nobody too; not after an open that failed.
  SaveFileFixture none(folder.path(), {});
  OpenAsCandidate(none.path());
  EXPECT_TRUE(view.IsEnabled(form::Command::Restore));
  EXPECT_FALSE(view.IsEnabled(form::Command::Save));
  FailToOpen();
  EXPECT_FALSE(view.IsEnabled(form::Command::Restore));
  EXPECT_THROW(state.RestoreClick(), FileError);
}

}  // namespace
}  // namespace san8::test

namespace san8::test {
namespace {

// Characters brought back or over one at a time: from a backup by 恢复 with some ticked, from
// another player's file by 比较 … 拿过来, and one character's own backups (人物历史). Each is
// one step of the history, its other characters left as they are now.
class SomeCharactersTest : public RestoreFlowTest {
 protected:
  SomeCharactersTest() {
    // A third change, so three characters differ from the .bak.
    view.ClickRow(2);
    view.abilityTexts[0] = "33";
    state.Save_ButtonClick();
    now = file.Bytes();
    view.ClickRow(0);
  }
  static Bytes WithRecord(Bytes bytes, const Bytes& from, int slot) {
    const auto at = static_cast<std::size_t>(SaveFileFixture::SlotOffset(slot));
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(at), layout::kSlotSize,
                bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
  }
};

TEST_F(SomeCharactersTest, OneTickedOfThreeChangedComesBackTheOthersStayAndItIsUndone) {
  view.choices = {Name(BackupOf(file.path()))};
  view.tickedSlots = {{7}};
  view.changeAnswers = {true};
  state.RestoreClick();
  ASSERT_EQ(view.purposes, std::vector<BackupChoice::Purpose>{BackupChoice::Purpose::Restore});
  // The .bak's three differences were offered, each in the player's words.
  const BackupEntry& bak = view.offered.back().back();
  ASSERT_EQ(bak.differences.size(), 3u);
  EXPECT_EQ(bak.differences[1].slot, 7);
  EXPECT_EQ(FileComparison::What(bak.differences[1]),
            "武力 22 → " + std::to_string(file.Values(7).abilities[0]));
  // Asked with that one only, 恢复 the default; the whole confirmation is not asked.
  ASSERT_EQ(view.changeQuestions.size(), 1u);
  EXPECT_NE(view.changeQuestions[0].text.find("恢复 1 个人物"), std::string::npos);
  EXPECT_TRUE(view.changeQuestions[0].changeIsDefault);
  EXPECT_TRUE(view.confirmed.empty());
  const Bytes restored = WithRecord(now, original, 7);
  EXPECT_EQ(file.Bytes(), restored);
  EXPECT_EQ(view.menuCaptions[form::Command::Undo], "撤销 恢复「" + file.FullName(7) + "」(&U)");

  state.UndoClick();
  EXPECT_EQ(file.Bytes(), now);
  state.RedoClick();
  EXPECT_EQ(file.Bytes(), restored);
}

TEST_F(SomeCharactersTest, AnotherFilesCharactersAreBroughtOverTicked) {
  // A friend's file: the first character changed, a fourth added in slot 20.
  std::filesystem::create_directory(folder.path() / "friend");
  const SaveFileFixture friendly(folder.path() / "friend", {3, 7, 9, 20});
  view.choices = {"svd_sys.sav"};
  view.tickedSlots = {{3, 20}};
  view.changeAnswers = {true};
  chooser.SetAnswer(friendly.path());
  state.CompareClick();
  ASSERT_EQ(view.purposes, std::vector<BackupChoice::Purpose>{BackupChoice::Purpose::Compare});
  const BackupEntry& entry = view.offered.back().front();
  ASSERT_FALSE(entry.differences.empty());
  EXPECT_EQ(entry.differences.back().kind, CharacterDifference::Kind::Added);
  EXPECT_EQ(view.changeQuestions.back().button, TextId::BringButton);
  EXPECT_NE(view.changeQuestions.back().text.find("拿过来 2 个人物"), std::string::npos);
  const Bytes brought = WithRecord(WithRecord(now, friendly.Bytes(), 3), friendly.Bytes(), 20);
  EXPECT_EQ(file.Bytes(), brought);
  // The character that came is listed.
  EXPECT_EQ(view.rows.size(), 4u);
  EXPECT_EQ(view.menuCaptions[form::Command::Undo], "撤销 拿过来（2 个人物）(&U)");

  state.UndoClick();
  EXPECT_EQ(file.Bytes(), now);
  EXPECT_EQ(view.rows.size(), 3u);
  // 取消 in the dialog, or in the question, writes nothing.
  view.choices = {std::nullopt, "svd_sys.sav"};
  view.tickedSlots = {{3}};
  view.changeAnswers = {false};
  state.CompareClick();
  state.CompareClick();
  EXPECT_EQ(file.Bytes(), now);
}

TEST_F(SomeCharactersTest, OneCharactersHistoryListsOnlyTheBackupsWhereItDiffers) {
  // The second character (slot 7): changed in the second session only.
  view.ClickRow(1);
  view.choices = {Name(BackupOf(file.path()))};
  view.changeAnswers = {true};
  state.CharacterHistoryClick();
  ASSERT_EQ(view.purposes, std::vector<BackupChoice::Purpose>{BackupChoice::Purpose::History});
  const std::vector<BackupEntry>& offered = view.offered.back();
  // The copy before the third save holds 22 as now; the two older copies and the .bak differ.
  ASSERT_EQ(offered.size(), 3u);
  for (const BackupEntry& entry : offered) {
    ASSERT_EQ(entry.differences.size(), 1u);
    EXPECT_EQ(entry.differences.front().slot, 7);
  }
  EXPECT_EQ(file.Bytes(), WithRecord(now, original, 7));
}

}  // namespace
}  // namespace san8::test
