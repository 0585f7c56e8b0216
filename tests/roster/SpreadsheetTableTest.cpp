// The table as real spreadsheets and players hand it over: Excel's GBK "CSV", the empty rows
// below a table, a file that is no table at all, a read-only save file, a tool without its code
// tables, and shared save files whose names a spreadsheet would run as formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "CsvReader.h"
#include "Encoding.h"
#include "ReadOnlyFile.h"
#include "RecordBytes.h"
#include "RecordCodec.h"
#include "RosterImportFixture.h"
#include "RosterTable.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNothingToSave = "表格里的人物与存档相同，没有要保存的改动，存档没有改动\n";
constexpr const char* kGbkNote =
    "san8roster：注意：表格不是 UTF-8 编码，已按 GBK 编码读取（中文 Windows 上 Excel 存的"
    "“CSV（逗号分隔）”就是 GBK）\n";

// What Excel on a Chinese Windows saves as "CSV (逗号分隔)": code page 936, no byte-order mark.
std::string AsExcelGbk(const RosterTable& table) { return Encoding::Gbk(table.Csv(false)); }

// The lines of an import's error report that name a place in the table.
std::vector<std::string> PlaceLines(const std::string& err) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while ((at = err.find("\n  第 ", at)) != std::string::npos) {
    at += 3;
    lines.push_back(err.substr(at, err.find('\n', at) - at));
  }
  return lines;
}

class SpreadsheetTableTest : public RosterImportFixture {
 protected:
  std::vector<std::uint8_t> Slot(int slot) const {
    const CharacterRecord record = SlotRecord(FileBytes(), slot);
    return {record.begin(), record.end()};
  }
};

TEST_F(SpreadsheetTableTest, AGbkTableIsReadAsGbkAndToldInOneLine) {
  const RosterRun same = Import(AsExcelGbk(RosterTable(exported_)));
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.err, kGbkNote);
  EXPECT_EQ(same.out, kNothingToSave);
  ExpectUntouched();

  RosterTable table(exported_);
  table.Cell(1, "名") = "云长";
  table.Cell(1, "武力") = "99";
  const RosterRun run = Import(AsExcelGbk(table));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, kGbkNote);
  EXPECT_EQ(run.out, "slot 1 关羽：名 “羽” -> “云长”，武力 97 -> 99\n已保存 1 个人物\n");
  const CharacterValues saved = DecodeRecord(SlotRecord(FileBytes(), 1)).value();
  EXPECT_EQ(saved.given_name, Encoding::Big5("雲長"));
  EXPECT_EQ(saved.abilities[0], 99);
}

TEST_F(SpreadsheetTableTest, AGbkTableHoldingTheEuroSignIsRefusedAtItsCell) {
  RosterTable table(exported_);
  table.Cell(2, "字") = "€";
  const std::string csv = AsExcelGbk(table);
  ASSERT_NE(csv.find('\x80'), std::string::npos);  // the one byte Excel writes for it
  const RosterRun run = Import(csv);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind(kGbkNote, 0), 0u) << run.err;
  EXPECT_EQ(
      PlaceLines(run.err),
      std::vector<std::string>{"第 4 行，“字”列：“€”在繁体（Big5）中没有对应的字，游戏里无法显示"});
  ExpectUntouched();
}

struct BadByteCase {
  const char* name;
  std::string csv;
  const char* place;  // the one line the error report gives
};

TEST_F(SpreadsheetTableTest, ATableInNeitherEncodingIsOneErrorAtItsFirstBadByte) {
  RosterTable gbk(exported_);
  gbk.Cell(4, "字") = "孔QQ";  // QQ becomes a byte that starts no GBK character
  std::string gbkBroken = AsExcelGbk(gbk);
  gbkBroken.replace(gbkBroken.find("QQ"), 2, "\xFF");

  RosterTable utf8(exported_);
  utf8.Cell(9, "名") = "QQ";
  utf8.Cell(13, "名") = "QQ";
  std::string utf8Broken = utf8.Csv(false);
  utf8Broken.replace(utf8Broken.find("QQ"), 2, "\x80");
  utf8Broken.replace(utf8Broken.find("QQ"), 2, "\xC3");

  const BadByteCase cases[] = {
      {"GBK with a broken byte", gbkBroken,
       "第 5 行，“字”列：“孔”之后的字节 0xFF 不是 GBK 编码的文字（表格不是 UTF-8，按 GBK "
       "读到这里读不下去）：请把表格存为 UTF-8 编码的 CSV"},
      {"UTF-8 without a mark, with stray bytes", utf8Broken,
       "第 7 行，“名”列：开头的字节 0x80 不是 UTF-8 编码的文字，整张表格也不是 GBK 编码：请把"
       "表格存为 UTF-8 编码的 CSV"},
      {"a byte of neither in the headers", std::string("slot,\xFFtat\r\n0\r\n"),
       "第 1 行：第 2 列的表头开头的字节 0xFF 不是 UTF-8 编码的文字，整张表格也不是 GBK 编码："
       "请把表格存为 UTF-8 编码的 CSV"},
  };
  for (const BadByteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RosterRun run = Import(c.csv);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("中有 1 处错误"), std::string::npos) << run.err;
    EXPECT_EQ(PlaceLines(run.err), std::vector<std::string>{c.place});
    EXPECT_EQ(run.out, "");
    ExpectUntouched();
  }
}

TEST_F(SpreadsheetTableTest, RowsOfEmptyCellsAreSkipped) {
  RosterTable table(exported_);
  table.Cell(1, "武力") = "99";
  const std::string full = std::string(table.headers().size() - 1, ',') + "\r\n";
  std::string csv = table.Csv();
  csv.insert(csv.find("\r\n") + 2, full);         // below the headers
  csv.insert(csv.find("\r\n1,") + 2, ",,,\r\n");  // a short one between two characters
  csv += full + full + full + "\"\",\"\"\r\n";    // what a spreadsheet leaves below
  for (const std::string& text : {csv, Encoding::Gbk(csv.substr(3))}) {
    Restore();
    const RosterRun run = Import(text);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "slot 1 关羽：武力 97 -> 99\n已保存 1 个人物\n");
  }
  // A table of nothing but empty rows is an empty table.
  Restore();
  const RosterRun empty = Import(full + full);
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("表格是空的"), std::string::npos) << empty.err;
  ExpectUntouched();
}

TEST_F(SpreadsheetTableTest, TwentyErrorsAreListedAndTheRestCounted) {
  RosterTable table(exported_);
  for (const std::vector<std::string>& row : table.Rows()) {
    const int slot = std::stoi(row[0]);
    for (const char* header : {"武力", "智力", "政治"}) table.Cell(slot, header) = "x";
  }
  const RosterRun run = Import(table.Csv());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("中有 36 处错误，存档没有改动"), std::string::npos) << run.err;
  const std::vector<std::string> places = PlaceLines(run.err);
  ASSERT_EQ(places.size(), 20u) << run.err;
  EXPECT_EQ(places.front(), "第 2 行，“武力”列：“x”不是 -128 到 127 之间的整数");
  EXPECT_EQ(places.back().rfind("第 8 行，“智力”列：", 0), 0u) << places.back();
  const std::string last = "\n  还有 16 处错误没有列出：请先改好上面这些再导入\n";
  EXPECT_EQ(run.err.substr(run.err.size() - last.size()), last) << run.err;
  ExpectUntouched();
}

TEST_F(SpreadsheetTableTest, ATableFarLargerThanARosterIsRefusedUnread) {
  // Blank lines are skipped, so a table padded with them up to 16 MiB is still the table.
  constexpr std::size_t kLimit = 16 * 1024 * 1024;
  std::string padded = exported_;
  padded.append(kLimit - padded.size(), '\n');
  const RosterRun fits = Import(padded);
  EXPECT_EQ(fits.status, 0) << fits.err;
  EXPECT_EQ(fits.out, kNothingToSave);

  const RosterRun over = Import(padded + "\n");
  EXPECT_EQ(over.status, 1);
  EXPECT_EQ(over.out, "");
  EXPECT_EQ(over.err, "san8roster：表格文件 " + table_.string() +
                          " 有 16777217 字节，超过 16 MiB，不像是人物表格（128 个人物的表格只有几"
                          "十 KiB），没有读取\n");
  ExpectUntouched();
}

TEST_F(SpreadsheetTableTest, ExportAndADryRunWorkOnAReadOnlyFile) {
  RosterTable table(exported_);
  table.Cell(0, "武力") = "80";
  BinaryFile::Write(table_, table.Csv());

  const ReadOnlyFile readOnly(file_);
  if (!readOnly.Holds()) GTEST_SKIP() << "this system lets the user write any file";

  const RosterRun exported = Export();
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, exported_);

  const RosterRun dry =
      RosterRun::Of({"import", file_.string(), table_.string(), "--dry-run"}, SAN8_TABLE_DIR);
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(
      dry.out,
      "slot 0 刘备：武力 73 -> 80\n试运行（--dry-run）：以上 1 个人物会被保存，存档没有改动\n");

  // Saving is what needs the file writable, and is refused before anything is written.
  const RosterRun run = RosterRun::Of({"import", file_.string(), table_.string()}, SAN8_TABLE_DIR);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("存档文件 " + file_.string() + " 是只读的，不能导入"), std::string::npos)
      << run.err;
  // With the command that makes it writable.
  EXPECT_NE(run.err.find("chmod u+w '" + file_.string() + "'"), std::string::npos) << run.err;
  ExpectUntouched();
}

// Read-only by its permission bits is read-only, also for root, whom the system would let write:
// a player who made the file so meant it.
TEST_F(SpreadsheetTableTest, AnImportIsRefusedByThePermissionBitsAlone) {
  RosterTable table(exported_);
  table.Cell(0, "武力") = "80";
  BinaryFile::Write(table_, table.Csv());
  const fs::perms before = fs::status(file_).permissions();
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  const RosterRun run = RosterRun::Of({"import", file_.string(), table_.string()}, SAN8_TABLE_DIR);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("是只读的，不能导入（export 和 import --dry-run 可以用）"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(Export().status, 0);
  fs::permissions(file_, before);
  ExpectUntouched();
}

TEST_F(SpreadsheetTableTest, WithoutTheCodeTablesOnlyNamesLeftAsTheyWereAreTaken) {
  const fs::path none = folder_.path() / "no tables";
  fs::create_directory(none);
  const auto importWithout = [&](const std::string& csv) {
    BinaryFile::Write(table_, csv);
    return RosterRun::Of({"import", file_.string(), table_.string()}, none);
  };
  constexpr const char* kMissing =
      "san8roster：注意：找不到码表文件 pureBig52GBKSbyOrder.txt、pureGBK2Big5byOrder.txt，"
      "繁简转换无法进行：姓名将按原来的字节导出，导入时只保留没改动的姓名\n";

  // Exported where the tables were, imported where they are not: every name reads as changed,
  // and would be stored as GBK bytes, which the game shows as other characters.
  const RosterRun moved = importWithout(exported_);
  EXPECT_EQ(moved.status, 1);
  EXPECT_EQ(moved.err.rfind(kMissing, 0), 0u) << moved.err;
  const std::vector<std::string> places = PlaceLines(moved.err);
  ASSERT_FALSE(places.empty());
  EXPECT_EQ(places.front(),
            "第 2 行，“姓”列：“刘”与存档里的名字不同，但找不到码表文件 "
            "pureBig52GBKSbyOrder.txt、pureGBK2Big5byOrder.txt，无法转换成游戏用的繁体（Big5）：只"
            "有没改动的名字能保留。请把码表放回 san8roster 所在的文件夹再导入");
  ExpectUntouched();

  // A table made without the tables keeps its names; other columns and ASCII names still save.
  const std::string bare = RosterRun::Of({"export", file_.string()}, none).out;
  const RosterRun same = importWithout(bare);
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, kNothingToSave);
  ExpectUntouched();

  RosterTable table(bare);
  table.Cell(1, "武力") = "99";
  table.Cell(2, "字") = "Yide";
  const RosterRun saved = importWithout(table.Csv());
  EXPECT_EQ(saved.status, 0) << saved.err;
  const std::vector<std::uint8_t> slot1 = Slot(1);
  const CharacterRecord before1 = SlotRecord(original_, 1);
  EXPECT_TRUE(std::equal(slot1.begin(), slot1.begin() + 15, before1.begin()));
  EXPECT_EQ(DecodeRecord(SlotRecord(FileBytes(), 2)).value().courtesy_name, "Yide");

  table.Cell(1, "名") = "云长";
  const RosterRun renamed = importWithout(table.Csv());
  EXPECT_EQ(renamed.status, 1);
  EXPECT_NE(renamed.err.find("“名”列：“云长”与存档里的名字不同，但找不到码表文件"),
            std::string::npos)
      << renamed.err;
}

// Writes `text` (raw bytes) into a name field of a slot of the file's bytes.
void SetName(std::vector<std::uint8_t>& bytes, int slot, std::size_t field,
             const std::string& text) {
  const std::size_t at = static_cast<std::size_t>(layout::SlotOffset(slot)) + field;
  for (std::size_t i = 0; i < record::kNameFieldSize; ++i) {
    bytes[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
  }
}

TEST_F(SpreadsheetTableTest, NamesASpreadsheetWouldRunAreExportedAsTextAndComeBackAsTheyWere) {
  // A shared save file whose names are formulas.
  std::vector<std::uint8_t> shared = original_;
  SetName(shared, 0, record::kSurname, "=1+1");
  SetName(shared, 1, record::kGivenName, "@SUM");
  SetName(shared, 2, record::kCourtesyName, "-2+3");
  SetName(shared, 4, record::kSurname, "+cmd");
  SetName(shared, 6, record::kGivenName, "\tA1");
  SetName(shared, 9, record::kCourtesyName, "\r=A");
  SetName(shared, 13, record::kGivenName, "'ab");  // a name that starts with the mark itself
  SetName(shared, 17, record::kGivenName, "a=b");
  shared[static_cast<std::size_t>(layout::SlotOffset(0)) + record::kAbilities + 1] = 0xFB;  // -5
  BinaryFile::Write(file_, shared);

  const RosterRun exported = Export();
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::vector<CsvRow> rows = CsvReader::Read(exported.out);
  ASSERT_EQ(rows.size(), 13u);
  for (const CsvRow& row : rows) {
    ASSERT_TRUE(row.problems.empty());
    for (std::size_t i = 1; i <= 3; ++i) {
      const std::string& cell = row.cells[i];
      EXPECT_TRUE(cell.empty() || std::string("=+-@\t\r").find(cell[0]) == std::string::npos)
          << "line " << row.line << ": " << cell;
    }
  }
  RosterTable edited(exported.out);
  EXPECT_EQ(edited.Cell(0, "姓"), "'=1+1");
  EXPECT_EQ(edited.Cell(1, "名"), "'@SUM");
  EXPECT_EQ(edited.Cell(2, "字"), "'-2+3");
  EXPECT_EQ(edited.Cell(4, "姓"), "'+cmd");
  EXPECT_EQ(edited.Cell(6, "名"), "'\tA1");
  EXPECT_EQ(edited.Cell(9, "字"), "'\r=A");
  EXPECT_EQ(edited.Cell(13, "名"), "''ab");
  EXPECT_EQ(edited.Cell(17, "名"), "a=b");
  // Number columns stay numbers.
  EXPECT_EQ(edited.Cell(0, "智力"), "-5");

  const RosterRun same = Import(exported.out);
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, kNothingToSave);
  EXPECT_EQ(FileBytes(), shared);

  // Saved with another change, each name keeps its bytes.
  for (int slot : {0, 1, 2, 4, 6, 9, 13, 17}) edited.Cell(slot, "魅力") = "50";
  const RosterRun run = Import(edited.Csv());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::uint8_t> now = FileBytes();
  for (int slot : {0, 1, 2, 4, 6, 9, 13, 17}) {
    SCOPED_TRACE(slot);
    const CharacterRecord before = SlotRecord(shared, slot);
    const CharacterRecord after = SlotRecord(now, slot);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 15, after.begin()));
    EXPECT_EQ(after[record::kAbilities + 3], 50);
  }
  // A name typed with the mark in front is taken without it, as a spreadsheet shows it.
  edited.Cell(22, "字") = "'Zi";
  ASSERT_EQ(Import(edited.Csv()).status, 0);
  EXPECT_EQ(DecodeRecord(SlotRecord(FileBytes(), 22)).value().courtesy_name, "Zi");
}

}  // namespace
}  // namespace san8::test
