// The list of a file's backups, and how each differs from the file now.
#include "BackupCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "FakeClock.h"
#include "FileBackup.h"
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
  EXPECT_NE(entries[1].refusal.find("大小与当前文件不同"), std::string::npos) << entries[1].refusal;
  EXPECT_EQ(BackupCatalog::DifferenceText(entries[1]), entries[1].refusal);
  EXPECT_EQ(BinaryFile::Read(backups / "notes.txt"), (Bytes{'k', 'e', 'e', 'p'}));
}

TEST(BackupCatalogText, SaysHowAnEntryDiffers) {
  const auto entry = [](std::vector<std::string> differing, bool other, std::string refusal) {
    BackupEntry e;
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
  };
  for (const Case& c : cases) EXPECT_EQ(BackupCatalog::DifferenceText(c.entry), c.text);
  EXPECT_EQ(BackupCatalog::TimeText(BackupEntry{}), "（时间不明）");
}

}  // namespace
}  // namespace san8::test
