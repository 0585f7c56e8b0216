// The export: one row per listed character, in the list's order, in the table's exact form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BinaryFile.h"
#include "FullRosterFile.h"
#include "RosterRun.h"
#include "RosterTable.h"
#include "SampleFileWriter.h"
#include "TempFolder.h"

namespace san8::test {
namespace {

using Cells = std::vector<std::string>;

const char* const kHeaderLine =
    "slot,姓,名,字,武力,智力,政治,魅力,"
    "猛将,智囊,智略,人德,威风,耕作,商才,筑城,警备,发明,辩才,反计,挑拨,混乱,造谣,步兵,骑兵,"
    "弩兵,水军,侦察,天文,医学,"
    "突击,乱击,搅乱,奇袭,枪阵,车悬,火箭,齐射,乱射,箭岚,激流,烈火,落石,妖术,攻城\r\n";

// Exports to standard output and checks the text twice: first as raw bytes, for the mark, header
// and line ends, then parsed into cells.
TEST(RosterExportTest, TheSampleFileAsATable) {
  const TempFolder folder;
  const std::filesystem::path file = folder.path() / "svd_sys.sav";
  SampleFileWriter::Write(file);
  // Taken before the run, so the comparison at the end can show whether the export changed the
  // save.
  const std::vector<std::uint8_t> before = BinaryFile::Read(file);

  const RosterRun run = RosterRun::Of({"export", file.string()}, SAN8_TABLE_DIR);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // UTF-8 with its mark, the headers in their order, CRLF after every line.
  EXPECT_EQ(run.out.substr(0, 3), "\xEF\xBB\xBF");
  // The expected header carries its own CRLF, so a 46th column after 攻城 would fail here too.
  EXPECT_EQ(run.out.substr(3, std::string(kHeaderLine).size()), kHeaderLine);
  std::size_t lines = 0;
  // The increment steps past the line feed just found; without it the search would find the same
  // one forever.
  for (std::size_t at = 0; (at = run.out.find('\n', at)) != std::string::npos; ++at, ++lines) {
    EXPECT_EQ(run.out[at - 1], '\r') << "line " << lines + 1;
  }
  // One header line plus the 12 rows parsed below.
  EXPECT_EQ(lines, 13u);
  EXPECT_EQ(run.out.back(), '\n');

  const std::vector<Cells> rows = RosterTable(run.out).Rows();
  // Fatal, because the checks below index up to rows[11].
  ASSERT_EQ(rows.size(), 12u);
  Cells slots;
  for (const Cells& row : rows) slots.push_back(row.at(0));
  // The numbers have gaps, so a row's index is not its slot: rows[11] is slot 55.
  EXPECT_EQ(slots, (Cells{"0", "1", "2", "4", "6", "9", "13", "17", "22", "30", "41", "55"}));
  // 劉備 玄德, shown in simplified; skills 4 5 11 16 17.
  EXPECT_EQ(rows[0], (Cells{"0", "刘", "备", "玄德", "73", "74", "78", "99", "0", "0", "0", "1",
                            "1", "0",  "0",  "0",    "0",  "0",  "1",  "0",  "0", "0", "0", "1",
                            "1", "0",  "0",  "0",    "0",  "0",  "3",  "2",  "0", "0", "2", "0",
                            "1", "0",  "0",  "0",    "0",  "0",  "0",  "0",  "0"}));
  // 貂蟬 has no courtesy name.
  EXPECT_EQ(rows[11].at(1) + rows[11].at(2), "貂蝉");
  EXPECT_EQ(rows[11].at(3), "");
  // An export only reads.
  EXPECT_EQ(BinaryFile::Read(file), before);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "svd_sys.sav.bak"));
}

TEST(RosterExportTest, AFullFileGivesAll128AsTheGameHoldsThem) {
  const TempFolder folder;
  const FullRosterFile full(folder.path() / "svd_sys.sav");
  const std::filesystem::path out = folder.path() / "roster.csv";

  const RosterRun run =
      RosterRun::Of({"export", full.path().string(), "-o", out.string()}, SAN8_TABLE_DIR);
  ASSERT_EQ(run.status, 0) << run.err;
  // With -o the table goes to the named file, and standard output must stay empty.
  EXPECT_EQ(run.out, "");
  const std::vector<std::uint8_t> written = BinaryFile::Read(out);
  const std::vector<Cells> rows = RosterTable(std::string(written.begin(), written.end())).Rows();
  // Also guards the indexing in the loop.
  ASSERT_EQ(rows.size(), 128u);
  for (int slot = 0; slot < 128; ++slot) {
    // With all 128 slots listed in order, row index and slot are the same number, unlike in the
    // sample.
    EXPECT_EQ(rows[static_cast<std::size_t>(slot)], full.Cells(slot)) << "slot " << slot;
  }
  EXPECT_EQ(BinaryFile::Read(full.path()), full.bytes());
}

}  // namespace
}  // namespace san8::test
