// The list of a file's backups, and how each differs from the file now.
#include "BackupCatalog.h"
#include "BackupChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "Damage.h"
#include "FakeClock.h"
#include "FileBackup.h"
#include "RestoreTexts.h"
#include "SaveFileFixture.h"
#include "SessionBackups.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// The ability byte of a slot: changing it changes that character only.
long AbilityOffset(int slot) { return SaveFileFixture::SlotOffset(slot) + 40; }

class BackupCatalogTest : public ::testing::Test {
 protected:
  BackupCatalogTest() : file(folder.path(), {3, 7, 9}) {}

  void Change(int slot) {
    const long offset = AbilityOffset(slot);
    file.PatchByte(offset, static_cast<unsigned char>(file.Bytes()[offset] ^ 0x5A));
  }
  fs::path MakeCopy() { return SessionBackups::Make(file.path(), clock).value(); }

  TempFolder folder;
  SaveFileFixture file;
  FakeClock clock;
};

TEST_F(BackupCatalogTest, ListsTheCopiesNewestFirstThenTheOldestWithTheirDifferences) {
  FileBackup::MakeIfMissing(file.path());
  const fs::path first = MakeCopy();
  Change(7);
  // Made after the first although the clock went back meanwhile.
  clock.Advance(-3600);
  const fs::path second = MakeCopy();
  Change(3);
  Change(9);

  const std::vector<BackupEntry> entries = BackupCatalog::List(file.path());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].path, second);
  EXPECT_EQ(entries[1].path, first);
  EXPECT_EQ(entries[2].path, FileBackup::BackupPath(file.path()));
  EXPECT_FALSE(entries[0].oldest);
  EXPECT_FALSE(entries[1].oldest);
  EXPECT_TRUE(entries[2].oldest);

  const std::string n3 = file.FullName(3), n7 = file.FullName(7), n9 = file.FullName(9);
  EXPECT_EQ(BackupCatalog::DifferenceText(entries[0]), "2 人不同：" + n3 + "、" + n9);
  EXPECT_EQ(BackupCatalog::DifferenceText(entries[1]), "3 人不同：" + n3 + "、" + n7 + "、" + n9);
  EXPECT_EQ(BackupCatalog::DifferenceText(entries[2]), "3 人不同：" + n3 + "、" + n7 + "、" + n9);

  // The time each copy's name holds, in local time.
  EXPECT_EQ(BackupCatalog::TimeText(entries[0]), "2026-12-15 07:15:30");
  EXPECT_EQ(BackupCatalog::TimeText(entries[1]), "2026-12-15 08:15:30");
  EXPECT_TRUE(entries[2].made.has_value());
}

TEST_F(BackupCatalogTest, OthersFilesAreNotListedAndCopiesOfAnotherSizeCannotBeChosen) {
  const fs::path backups = SessionBackups::Folder(file.path());
  const fs::path copy = MakeCopy();
  folder.Write(backups / "notes.txt", "keep");
  folder.Write(backups / "svd_sys.sav.2000-01-01_000000.bak.old", "keep");
  const fs::path shortCopy = folder.Write(backups / "svd_sys.sav.2000-01-01_000000.bak", "keep");

  const std::vector<BackupEntry> entries = BackupCatalog::List(file.path());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].path, copy);
  EXPECT_EQ(BackupCatalog::DifferenceText(entries[0]), "与当前文件相同");
  EXPECT_EQ(entries[1].path, shortCopy);
  EXPECT_EQ(entries[1].refusal, "只有 4 字节，不是完整的存档（至少要 18968 字节）");
  EXPECT_EQ(BackupCatalog::DifferenceText(entries[1]), entries[1].refusal);
  EXPECT_EQ(BinaryFile::Read(backups / "notes.txt"), (Bytes{'k', 'e', 'e', 'p'}));
}

// A damaged or gone file is what its copies exist for: they are listed by their names and judged
// by what they are, each with how many characters it would bring back.
TEST_F(BackupCatalogTest, TheCopiesOfADamagedOrGoneFileAreListed) {
  const fs::path copy = MakeCopy();
  const fs::path backups = SessionBackups::Folder(file.path());
  const fs::path tooShort = folder.Write(backups / "svd_sys.sav.2026-12-15_081530.000002.bak",
                                         Bytes(SaveFileFixture::SlotOffset(128) - 1, 0));
  const fs::path zeros = folder.Write(backups / "svd_sys.sav.2026-12-15_081530.000003.bak",
                                      Bytes(file.Bytes().size(), 0));
  struct Case {
    Damage damage;
    const char* text;
  };
  const Case cases[] = {
      {{"cut short", 1000}, "存档已损坏（1000 字节）；备份中有 3 个人物"},
      {{"empty", 0}, "存档已损坏（0 字节）；备份中有 3 个人物"},
      {{"gone", 0, true}, "存档不存在；备份中有 3 个人物"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage.label);
    c.damage.On(file.path(), BinaryFile::Read(copy));
    const std::vector<BackupEntry> entries = BackupCatalog::List(file.path());
    ASSERT_EQ(entries.size(), 3u);
    // A block of zeros is still one to think twice about.
    EXPECT_EQ(entries[0].path, zeros);
    EXPECT_TRUE(entries[0].refusal.empty()) << entries[0].refusal;
    EXPECT_TRUE(BackupCatalog::Doubtful(entries[0]));
    EXPECT_NE(BackupCatalog::DifferenceText(entries[0]).find("；备份中没有人物"),
              std::string::npos);
    EXPECT_EQ(RestoreTexts::Summary(entries[0]).rfind("注意：备份中没有任何人物。", 0), 0u);
    EXPECT_EQ(entries[1].path, tooShort);
    EXPECT_EQ(entries[1].refusal, "只有 18967 字节，不是完整的存档（至少要 18968 字节）");
    EXPECT_EQ(entries[2].path, copy);
    EXPECT_TRUE(entries[2].refusal.empty()) << entries[2].refusal;
    EXPECT_TRUE(BackupCatalog::FileDamaged(entries[2]));
    EXPECT_FALSE(BackupCatalog::Doubtful(entries[2]));
    EXPECT_EQ(entries[2].characters, 3);
    EXPECT_EQ(BackupCatalog::DifferenceText(entries[2]), c.text);
  }
}

// A file grown past what is read whole is still compared with its copies, which are read whole:
// by its characters, and the rest of it differs.
TEST_F(BackupCatalogTest, AFileGrownPastSixteenMiBIsComparedByItsCharacters) {
  const Bytes mine = file.Bytes();
  const fs::path copy = folder.Write("copy.bak", mine);
  constexpr std::uintmax_t kGrown = 17 * 1024 * 1024;
  fs::resize_file(file.path(), kGrown);
  const std::vector<BackupEntry> entries = BackupCatalog::List(file.path());
  const BackupEntry entry = BackupCatalog::Describe(file.path(), copy);
  EXPECT_TRUE(entry.refusal.empty()) << entry.refusal;
  ASSERT_TRUE(entry.fileSize);
  EXPECT_EQ(*entry.fileSize, kGrown);
  EXPECT_FALSE(BackupCatalog::FileDamaged(entry));
  EXPECT_TRUE(entry.differing.empty());
  EXPECT_TRUE(entry.otherBytesDiffer);
  EXPECT_NE(RestoreTexts::Summary(entry).find("人物与当前存档相同，文件的其他部分不同"),
            std::string::npos)
      << RestoreTexts::Summary(entry);
}

// Before a copy replaces the file, the question says what it holds; a copy with no character, or
// another file's header, is named as such.
TEST_F(BackupCatalogTest, TheSummarySaysWhatTheCopyHoldsAndWarnsOfDoubtfulOnes) {
  const Bytes mine = file.Bytes();
  const auto copyOf = [&](const char* name, const std::function<void(Bytes&)>& change) {
    Bytes bytes = mine;
    change(bytes);
    return folder.Write(name, bytes);
  };
  const auto slotByte = [](int slot) { return static_cast<std::size_t>(AbilityOffset(slot)); };
  const std::string n3 = file.FullName(3), n7 = file.FullName(7), n9 = file.FullName(9);
  struct Case {
    const char* label;
    fs::path copy;
    bool doubtful;
    std::string summary;
  };
  std::mt19937 random(7);
  const Case cases[] = {
      {"two changed",
       copyOf("good.bak", [&](Bytes& b) { b[slotByte(3)] ^= 1, b[slotByte(9)] ^= 1; }), false,
       "备份中有 3 个人物，与当前存档相比有 2 人不同：" + n3 + "、" + n9 + "。"},
      {"the same", copyOf("same.bak", [](Bytes&) {}), false,
       "备份中有 3 个人物，与当前存档完全相同。"},
      {"zeros", copyOf("zeros.bak", [](Bytes& b) { std::fill(b.begin(), b.end(), 0); }), true,
       "注意：备份中没有任何人物，恢复后存档中现有的 3 个人物将全部消失。\n注意：备份的文件头与当前"
       "存档不同，它可能不是这个存档的备份，而是另一个存档或另一位玩家的存档。"},
      {"another header", copyOf("other.bak", [&](Bytes& b) { b[0] ^= 1, b[slotByte(7)] ^= 1; }),
       true,
       "备份中有 3 个人物，与当前存档相比有 1 人不同：" + n7 +
           "。\n注意：备份的文件头与当前存档不同，它可能不是这个存档的备份，而是另一个存档或另一位"
           "玩"
           "家的存档。"},
      {"longer", copyOf("longer.bak", [](Bytes& b) { b.resize(b.size() + 100, 1); }), false,
       "备份中有 3 个人物，人物与当前存档相同，文件的其他部分不同。\n备份有 19105 字节，当前存档有 "
       "19005 字节，恢复后存档将是 19105 字节。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const BackupEntry entry = BackupCatalog::Describe(file.path(), c.copy);
    EXPECT_EQ(BackupCatalog::Doubtful(entry), c.doubtful);
    EXPECT_EQ(RestoreTexts::Summary(entry), c.summary);
    const std::string question = RestoreTexts::Question(entry);
    EXPECT_EQ(question.rfind("要把存档恢复为 ", 0), 0u) << question;
    EXPECT_NE(question.find(c.summary), std::string::npos) << question;
    EXPECT_NE(question.find("恢复之前会先把当前的存档复制一份"), std::string::npos) << question;
  }
  // Random bytes hold "characters" in most slots, but not this file's header.
  Bytes noise(mine.size());
  for (auto& b : noise) b = static_cast<unsigned char>(random());
  const BackupEntry entry = BackupCatalog::Describe(file.path(), folder.Write("noise.bak", noise));
  EXPECT_TRUE(BackupCatalog::Doubtful(entry));
  EXPECT_EQ(RestoreTexts::Doubt(entry), "备份的文件头与当前存档不同，可能不是这个存档的备份");
  // The file itself is no copy of it.
  EXPECT_EQ(BackupCatalog::Describe(file.path(), file.path()).refusal, "这就是存档文件本身");
}

TEST(BackupCatalogText, SaysHowAnEntryDiffers) {
  // A copy of a whole file, holding three characters.
  const auto entry = [](std::vector<std::string> differing, bool other, std::string refusal) {
    BackupEntry e;
    e.fileSize = e.size = 18968;
    e.characters = 3;
    e.differing = std::move(differing);
    e.otherBytesDiffer = other;
    e.refusal = std::move(refusal);
    return e;
  };
  struct Case {
    BackupEntry entry;
    const char* text;
  };
  const Case cases[] = {
      {entry({}, false, ""), "与当前文件相同"},
      {entry({}, true, ""), "人物相同，文件的其他部分不同"},
      {entry({"刘备", "关羽", "张飞"}, false, ""), "3 人不同：刘备、关羽、张飞"},
      {entry({"刘备"}, true, ""), "1 人不同：刘备"},
      {entry({}, false, "无法读取（没有权限）"), "无法读取（没有权限）"},
      {[&] {
         BackupEntry e = entry({"刘备"}, true, "");
         e.headerDiffers = true;
         return e;
       }(),
       "文件头不同；1 人不同：刘备"},
      {[&] {
         BackupEntry e = entry({"刘备"}, true, "");
         e.characters = 0;
         return e;
       }(),
       "备份中没有人物"},
  };
  for (const Case& c : cases) EXPECT_EQ(BackupCatalog::DifferenceText(c.entry), c.text);
  EXPECT_EQ(BackupCatalog::TimeText(BackupEntry{}), "（时间不明）");
}

}  // namespace
}  // namespace san8::test

namespace san8::test {
namespace {

// What the restore dialog's ticks make of an entry, in both windows.
TEST(BackupChoiceTest, TheTicksGiveTheirSlotsAndADamagedFileGoesWhole) {
  BackupEntry entry;
  entry.fileSize = 18968;
  for (const std::int32_t slot : {3, 7, 9}) {
    CharacterDifference difference;
    difference.slot = slot;
    entry.differences.push_back(difference);
  }
  using Slots = std::optional<std::vector<std::int32_t>>;
  EXPECT_EQ(BackupChoice::Of(2, entry, {true, false, true}).characters, Slots({{3, 9}}));
  EXPECT_EQ(BackupChoice::Of(2, entry, {true, false, true}).entry, 2u);
  EXPECT_EQ(BackupChoice::Of(2, entry, {true, true, true}, true).characters, std::nullopt);
  EXPECT_TRUE(BackupChoice::Takes(entry, {false, true, false}));
  EXPECT_FALSE(BackupChoice::Takes(entry, {false, false, false}));
  // A line that says why there is nothing to tick is no tick.
  BackupEntry same = entry;
  same.differences.clear();
  EXPECT_FALSE(BackupChoice::Takes(same, {true}));
  // A file cut short is restored whole, whatever is ticked.
  BackupEntry damaged = entry;
  damaged.fileSize = 5000;
  EXPECT_EQ(BackupChoice::Of(0, damaged, {true, false, false}).characters, std::nullopt);
  EXPECT_TRUE(BackupChoice::Takes(damaged, {}));
  BackupEntry refused = entry;
  refused.refusal = "无法读取";
  EXPECT_FALSE(BackupChoice::Takes(refused, {true, true, true}));
}

}  // namespace
}  // namespace san8::test
