// A file with all 128 slots taken, through export and import: nothing moves unless the table
// changes it, and a table that changes every character saves each as the window would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "FullRosterFile.h"
#include "RecordBytes.h"
#include "RecordCodec.h"
#include "RosterRun.h"
#include "RosterTable.h"
#include "SessionBackups.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

class FullFileImportTest : public ::testing::Test {
 protected:
  FullFileImportTest() : full_(folder_.path() / "svd_sys.sav") {
    const RosterRun run = RosterRun::Of({"export", full_.path().string()}, SAN8_TABLE_DIR);
    EXPECT_EQ(run.status, 0) << run.err;
    exported_ = run.out;
  }

  RosterRun Import(const std::string& csv) {
    const fs::path table = folder_.path() / "roster.csv";
    BinaryFile::Write(table, csv);
    return RosterRun::Of({"import", full_.path().string(), table.string()}, SAN8_TABLE_DIR);
  }

  TempFolder folder_;
  FullRosterFile full_;
  std::string exported_;
};

TEST_F(FullFileImportTest, AnUnchangedTableLeavesEveryByte) {
  const RosterRun run = Import(exported_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(BinaryFile::Read(full_.path()), full_.bytes());
  EXPECT_FALSE(fs::exists(folder_.path() / "svd_sys.sav.bak"));
  EXPECT_FALSE(fs::exists(folder_.path() / "svd_sys.sav.backups"));
}

TEST_F(FullFileImportTest, ATableThatChangesEveryCharacterSavesEach) {
  RosterTable table(exported_);
  for (int slot = 0; slot < 128; ++slot) {
    table.Cell(slot, "武力") = "55";
    std::string& skill = table.Cell(slot, "猛将");
    skill = skill == "1" ? "0" : "1";
  }
  const RosterRun run = Import(table.Csv());
  ASSERT_EQ(run.status, 0) << run.err;

  const std::vector<std::uint8_t> now = BinaryFile::Read(full_.path());
  const std::vector<std::uint8_t>& was = full_.bytes();
  ASSERT_EQ(now.size(), was.size());
  EXPECT_TRUE(std::equal(now.begin(), now.begin() + layout::kHeaderSize, was.begin()));
  EXPECT_TRUE(std::equal(now.begin() + layout::kSlotAreaEnd, now.end(),
                         was.begin() + layout::kSlotAreaEnd));

  int capped = 0;
  for (int slot = 0; slot < 128; ++slot) {
    SCOPED_TRACE(slot);
    const CharacterRecord before = SlotRecord(was, slot);
    const CharacterRecord after = SlotRecord(now, slot);
    // The bytes the editor does not own.
    for (auto [first, last] : kUninterpretedRanges) {
      for (long i = first; i <= last; ++i) ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }

    const FullRosterFile::Expected& e = full_.expected(slot);
    const CharacterValues values = DecodeRecord(after).value();
    const CharacterValues old = DecodeRecord(before).value();
    // A name left alone keeps its bytes; one that ran on past its field is cut to it.
    EXPECT_EQ(values.surname,
              slot == FullRosterFile::kRunOnSurnameSlot ? old.surname.substr(0, 4) : old.surname);
    EXPECT_EQ(values.given_name, old.given_name);
    EXPECT_EQ(values.courtesy_name, old.courtesy_name);
    EXPECT_EQ(values.abilities[0], 55);
    for (std::size_t i = 1; i < 4; ++i) {
      EXPECT_EQ(values.abilities[i], std::min(e.abilities[i], 100));
      if (e.abilities[i] > 100) ++capped;
    }
    for (std::size_t k = 0; k < 22; ++k)
      EXPECT_EQ(values.skills[k], k == 0 ? !e.skills[k] : e.skills[k]);
    for (std::size_t k = 0; k < 15; ++k) EXPECT_EQ(values.tactics[k], e.tactics[k]);
    // The copy follows the abilities.
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(after[record::kAbilityCopy + i], after[record::kAbilities + i]);
    }
  }

  // One line per character and one per value the file holds other than the table says.
  std::size_t lines = 0;
  std::size_t notes = 0;
  for (std::size_t at = 0; (at = run.out.find('\n', at)) != std::string::npos; ++at) ++lines;
  for (std::size_t at = 0; (at = run.out.find("  注意：", at)) != std::string::npos; ++at) ++notes;
  EXPECT_EQ(notes, static_cast<std::size_t>(capped) + 1);  // + the surname cut to its field
  EXPECT_EQ(lines, 128 + notes + 1);
  EXPECT_NE(run.out.find("  注意：“姓”表中是“诸葛X亮”，保存后是“诸葛”\n"), std::string::npos);
  EXPECT_EQ(run.out.substr(run.out.size() - std::string("已保存 128 个人物\n").size()),
            "已保存 128 个人物\n");

  EXPECT_EQ(BinaryFile::Read(folder_.path() / "svd_sys.sav.bak"), was);
  ASSERT_EQ(SessionBackups::Copies(full_.path()).size(), 1u);
  EXPECT_EQ(BinaryFile::Read(SessionBackups::Copies(full_.path())[0]), was);

  // Exported again, the table shows what was saved.
  const RosterRun again = RosterRun::Of({"export", full_.path().string()}, SAN8_TABLE_DIR);
  RosterTable reread(again.out);
  EXPECT_EQ(reread.Cell(7, "武力"), "55");
  EXPECT_EQ(reread.Cell(FullRosterFile::kRunOnSurnameSlot, "姓"), "诸葛");
}

}  // namespace
}  // namespace san8::test
