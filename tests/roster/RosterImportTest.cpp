// The import of the sample file's table: bad input refused whole with its place and reason,
// every form the window takes accepted alike, changes told field by field, unchanged rows left
// alone.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterFileAccess.h"
#include "CodeTables.h"
#include "Encoding.h"
#include "RecordBytes.h"
#include "RecordCodec.h"
#include "RosterImport.h"
#include "RosterImportFixture.h"
#include "RosterTable.h"
#include "SessionBackups.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

using Make = std::function<std::string(const std::string& exported)>;

// The sample's rows: line 1 holds the headers, line 2 slot 0 (刘备), line 3 slot 1 (关羽) ...
// line 13 slot 55 (貂蝉). 45 columns.
Make SetCell(int slot, const char* header, std::string value) {
  return [=](const std::string& exported) {
    RosterTable table(exported);
    table.Cell(slot, header) = value;
    return table.Csv();
  };
}

enum class Where { kFirst, kLast };

Make Replace(std::string from, std::string to, Where where = Where::kFirst) {
  return [=](const std::string& exported) {
    std::string text = exported;
    const std::size_t at = where == Where::kFirst ? text.find(from) : text.rfind(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
}

Make Text(std::string text) {
  return [=](const std::string&) { return text; };
}

// `ascii` as an input method in full-width mode types it: ０–９, ＋, －, ＄.
std::string FullWidth(const std::string& ascii) {
  std::string wide;
  for (char c : ascii) {
    if (c >= '0' && c <= '9') {
      wide += "\xEF\xBC";
      wide += static_cast<char>(0x90 + (c - '0'));
    } else if (c == '+') {
      wide += "＋";
    } else if (c == '-') {
      wide += "－";
    } else if (c == '$') {
      wide += "＄";
    } else {
      wide += c;
    }
  }
  return wide;
}

// A table made from the export.
struct TableCase {
  const char* name;
  Make make;
};

constexpr const char* kNoChange = "表格里的人物与存档相同，没有要保存的改动，存档没有改动\n";

struct ExpectedProblem {
  int line;
  const char* column;
  const char* reason;  // a part of the reason
};

struct BadCase {
  const char* name;
  Make make;
  std::vector<ExpectedProblem> problems;
};

const std::vector<BadCase>& BadCases() {
  static const std::vector<BadCase> cases = {
      // The table as a whole.
      {"empty", Text(""), {{1, "", "表格是空的"}}},
      {"only the mark", Text("\xEF\xBB\xBF"), {{1, "", "表格是空的"}}},
      {"unknown header", Replace("武力,", "力量,"), {{1, "", "第 5 列的表头“力量”不认识"}}},
      {"header twice",
       Replace(",智力,", ",武力,"),
       {{1, "武力", "表头重复：第 5 列和第 6 列都是“武力”"}}},
      {"no slot column",
       [](const std::string& exported) {
         RosterTable table(exported);
         table.DropColumn("slot");
         return table.Csv();
       },
       {{1, "slot", "缺少 slot 列"}}},
      {"empty header",
       Replace("slot,", ","),
       {{1, "", "第 1 列的表头是空的"}, {1, "slot", "缺少 slot 列"}}},
      // A byte-order mark says UTF-8: the table is not taken for GBK, and the first bad byte is
      // the one error.
      {"header not UTF-8",
       Replace("姓", Encoding::Gbk("姓")),
       {{1, "", "第 2 列的表头开头的字节 0xD0 不是 UTF-8 编码的文字：请把表格存为 UTF-8"}}},
      {"header quote left open",
       Replace("slot", "\"slot"),
       {{1, "", "第 1 列的表头：引号没有闭合"}}},
      // A row's shape.
      {"quote left open",
       Replace(",0\r\n", ",\"0\r\n", Where::kLast),
       {{13, "攻城", "引号没有闭合"}}},
      {"text after a quote",
       Replace("0,刘,备,", "0,\"刘\"x,备,"),
       {{2, "姓", "引号括起的内容后面还有文字"}}},
      {"quote inside a cell", Replace("0,刘,备,", "0,刘\",备,"), {{2, "姓", "单元格中间有引号"}}},
      {"more cells than headers",
       Replace("0,刘,备,", "0,刘,,备,"),
       {{2, "", "这一行有 46 个单元格，比表头的 45 个多：第 46 个单元格没有表头"}}},
      {"fewer cells than headers",
       Replace("0,刘,备,", "0,刘,"),
       {{2, "攻城", "这一行只有 44 个单元格，比表头的 45 个少"}}},
      {"not UTF-8",
       SetCell(0, "名", Encoding::Gbk("备")),
       {{2, "名", "开头的字节 0xB1 不是 UTF-8 编码的文字"}}},
      {"not UTF-8 after some text",
       SetCell(1, "字", "云\xFF长"),
       {{3, "字", "“云”之后的字节 0xFF 不是 UTF-8"}}},
      {"not UTF-8 in many cells, told once",
       [](const std::string& exported) {
         RosterTable table(exported);
         for (int slot : {1, 2, 4, 6}) table.Cell(slot, "名") = "\xE9t\xE9";
         return table.Csv();
       },
       {{3, "名", "开头的字节 0xE9 不是 UTF-8"}}},
      {"not UTF-8 on a later line of a cell",
       SetCell(2, "字", "a\r\nb\n\xC0"),
       {{6, "字", "“a<U+000D><U+000A>b<U+000A>”之后的字节 0xC0"}}},
      // The slot.
      {"slot no number",
       SetCell(0, "slot", "abc"),
       {{2, "slot", "“abc”不是 0 到 127 之间的位置号"}}},
      {"slot 128", SetCell(0, "slot", "128"), {{2, "slot", "“128”不是 0 到 127"}}},
      {"slot -1", SetCell(0, "slot", "-1"), {{2, "slot", "“-1”不是 0 到 127"}}},
      {"slot empty", SetCell(0, "slot", ""), {{2, "slot", "“”不是 0 到 127"}}},
      {"slot with a blank that is no blank",
       SetCell(0, "slot", "0\u200B"),
       {{2, "slot", "“0<U+200B>”不是 0 到 127"}}},
      {"slot with no character", SetCell(0, "slot", "3"), {{2, "slot", "位置 3 上没有人物"}}},
      {"slot twice", SetCell(1, "slot", "0"), {{3, "slot", "位置 0 已在第 2 行出现过"}}},
      // Abilities.
      {"ability no number",
       SetCell(0, "武力", "abc"),
       {{2, "武力", "“abc”不是 -128 到 127 之间的整数"}}},
      {"ability 128", SetCell(0, "武力", "128"), {{2, "武力", "“128”不是 -128 到 127"}}},
      // Full-width digits are read as ASCII, and quoted as the player typed them.
      {"ability 128 in full-width digits",
       SetCell(0, "武力", "１２８"),
       {{2, "武力", "“１２８”不是 -128 到 127"}}},
      {"ability -129", SetCell(0, "智力", "-129"), {{2, "智力", "“-129”不是 -128 到 127"}}},
      {"ability with a blank after", SetCell(0, "政治", "5 "), {{2, "政治", "“5 ”不是"}}},
      {"ability empty", SetCell(0, "魅力", ""), {{2, "魅力", "“”不是"}}},
      {"ability fraction", SetCell(0, "武力", "1.5"), {{2, "武力", "“1.5”不是"}}},
      {"ability past 32 bits", SetCell(0, "武力", "99999999999"), {{2, "武力", "不是"}}},
      // What cannot be seen in a cell is shown by its code; a long cell is cut.
      {"ability with a joiner", SetCell(0, "武力", "7\u200D3"), {{2, "武力", "“7<U+200D>3”不是"}}},
      {"ability turned around", SetCell(0, "武力", "\u202E37"), {{2, "武力", "“<U+202E>37”不是"}}},
      {"ability with a zero byte",
       SetCell(0, "智力", std::string("74\0", 3)),
       {{2, "智力", "“74<U+0000>”不是"}}},
      {"ability after a second mark",
       SetCell(0, "政治",
               "\xEF\xBB\xBF"
               "80"),
       {{2, "政治", "“<U+FEFF>80”不是"}}},
      {"ability of a hundred characters",
       SetCell(0, "魅力", std::string(100, '9')),
       {{2, "魅力", "“999999999999999999999999…（共 100 个字符）”不是"}}},
      // Skills and tactics.
      {"skill 2",
       SetCell(0, "猛将", "2"),
       {{2, "猛将", "技能只能填 1（有）或 0（没有），这里是“2”"}}},
      {"skill empty", SetCell(0, "医学", ""), {{2, "医学", "这里是“”"}}},
      {"skill 01", SetCell(0, "猛将", "01"), {{2, "猛将", "这里是“01”"}}},
      {"level 7", SetCell(0, "突击", "7"), {{2, "突击", "战法等级只能填 0 到 6"}}},
      {"level -1", SetCell(0, "攻城", "-1"), {{2, "攻城", "这里是“-1”"}}},
      {"level by name", SetCell(0, "攻城", "极"), {{2, "攻城", "这里是“极”"}}},
      // Names.
      {"empty surname", SetCell(0, "姓", ""), {{2, "姓", "姓不能为空"}}},
      {"name of 6 bytes",
       SetCell(0, "名", "关羽张"),
       {{2, "名", "“关羽张”占 6 个字节，名字最多 4 个字节"}}},
      {"name of 5 bytes", SetCell(0, "字", "abcde"), {{2, "字", "占 5 个字节"}}},
      {"no Big5 form", SetCell(0, "字", "坂"), {{2, "字", "“坂”在繁体（Big5）中没有对应的字"}}},
      {"not GBK", SetCell(0, "字", "가"), {{2, "字", "“가”不是简体中文（GBK）里的字"}}},
      // The system's GBK gives "€" as the one byte 0x80, which is no Big5.
      {"euro", SetCell(1, "名", "€"), {{3, "名", "“€”在繁体（Big5）中没有对应的字"}}},
      {"euro after a character",
       SetCell(1, "字", "云€"),
       {{3, "字", "“€”在繁体（Big5）中没有对应的字"}}},
      {"invisible joiner", SetCell(1, "名", "羽\u200D"), {{3, "名", "“<U+200D>”不是简体中文"}}},
      {"line break", SetCell(1, "名", "羽\n"), {{3, "名", "控制字符 U+000A"}}},
      {"zero byte", SetCell(1, "名", std::string("a\0", 2)), {{3, "名", "控制字符 U+0000"}}},
      // A CRLF table written again through a Windows text stream: each line still counts once,
      // also inside a quoted cell.
      {"lines ending in CR CR LF",
       [](const std::string& exported) {
         RosterTable table(exported);
         table.Cell(0, "字") = "a\r\r\nb";
         table.Cell(2, "武力") = "abc";
         std::string text = table.Csv();
         for (std::size_t at = text.find("\r\n"); at != std::string::npos;
              at = text.find("\r\n", at + 3)) {
           text.insert(at, "\r");
         }
         return text;
       },
       {{2, "字", "控制字符 U+000D"}, {5, "武力", "“abc”"}}},
      // No roster has such a line: it is refused where the reading stops in it.
      {"a line too long",
       SetCell(1, "字", std::string(100 * 1024, 'x')),
       {{3, "字", "这一行超过 64 KiB"}}},
      // Every bad cell is told, each at the line its row starts on.
      {"many at once",
       [](const std::string& exported) {
         RosterTable table(exported);
         table.Cell(0, "名") = "x\ny";  // a row of two lines
         table.Cell(1, "武力") = "abc";
         table.Cell(1, "字") = "坂";
         table.Cell(1, "攻城") = "9";
         table.Cell(2, "slot") = "5";
         std::string text = table.Csv();
         // A blank line after the headers: skipped, and counted.
         return text.insert(text.find("\r\n") + 2, "\r\n");
       },
       {{3, "名", "控制字符 U+000A"},
        {5, "字", "坂"},
        {5, "武力", "“abc”"},
        {5, "攻城", "“9”"},
        {6, "slot", "位置 5 上没有人物"}}},
  };
  return cases;
}

class RosterImportTest : public RosterImportFixture {
 protected:
  RosterImportTest() { OpenCodeTables({SAN8_TABLE_DIR}); }
  ~RosterImportTest() override { OpenCodeTables({}); }

  ImportPlan Check(const std::string& csv) {
    auto file = CharacterFile::Open(file_);
    EXPECT_TRUE(file);
    return file ? RosterImport::Check(*file, csv) : ImportPlan{};
  }
};

TEST_F(RosterImportTest, ATableThatChangesNoByteWritesNothing) {
  const TableCase cases[] = {
      {"unchanged", [](const std::string& e) { return e; }},
      // Typed in traditional, names that are stored so already.
      {"names in traditional",
       [](const std::string& e) {
         RosterTable table(e);
         table.Cell(0, "姓") = "劉";
         table.Cell(4, "姓") = "諸葛";
         return table.Csv();
       }},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restore();
    const RosterRun run = Import(c.make(exported_));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kNoChange);
    EXPECT_EQ(run.err, "");
    ExpectUntouched();
  }
}

TEST_F(RosterImportTest, BadInputIsRefusedWithItsLineColumnAndReason) {
  for (const BadCase& c : BadCases()) {
    SCOPED_TRACE(c.name);
    const std::string csv = c.make(exported_);

    const ImportPlan plan = Check(csv);
    ASSERT_EQ(plan.problems.size(), c.problems.size());
    for (std::size_t i = 0; i < c.problems.size(); ++i) {
      const ImportProblem& got = plan.problems[i];
      const ExpectedProblem& want = c.problems[i];
      EXPECT_EQ(got.line, want.line) << got.reason;
      EXPECT_EQ(got.column, want.column) << got.reason;
      EXPECT_NE(got.reason.find(want.reason), std::string::npos) << got.reason;
    }

    const RosterRun run = Import(csv);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("中有 " + std::to_string(c.problems.size()) +
                           " 处错误，存档没有改动（行号是该行数据在表格文件中开始的那一行）"),
              std::string::npos)
        << run.err;
    for (const ExpectedProblem& want : c.problems) {
      std::string place = "  第 " + std::to_string(want.line) + " 行";
      if (*want.column) place += std::string("，“") + want.column + "”列";
      EXPECT_NE(run.err.find(place + "："), std::string::npos) << place << "\n" << run.err;
    }
    ExpectUntouched();
  }
}

// A table of one line of 15 MiB is refused as soon as the line is seen to be too long, not after
// every byte of it went through the checks.
TEST_F(RosterImportTest, AHugeLineIsRefusedAtOnce) {
  const std::string csv = "slot," + std::string(15 * 1024 * 1024, 'x') + "\r\n";
  const auto start = std::chrono::steady_clock::now();
  const RosterRun run = Import(csv);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("第 1 行：第 2 列的表头：这一行超过 64 KiB"), std::string::npos)
      << run.err;
  // Reading and writing the file alone takes some tens of milliseconds; the checks over the
  // whole line took seconds.
  EXPECT_LT(took, std::chrono::seconds(2));
  ExpectUntouched();
}

// One edit, 关羽's 武力 97 -> 99, in every form a spreadsheet or a player may give it.
TEST_F(RosterImportTest, EveryFormOfAnEditStoresTheSameBytes) {
  const Make edited = SetCell(1, "武力", "99");
  const TableCase cases[] = {
      {"as exported", edited},
      {"no mark", [edited](const std::string& e) { return edited(e).substr(3); }},
      {"LF", [edited](const std::string& e) { return RosterTable(edited(e)).Csv(true, "\n"); }},
      {"CR", [edited](const std::string& e) { return RosterTable(edited(e)).Csv(false, "\r"); }},
      {"no line end at the end",
       [edited](const std::string& e) {
         std::string text = edited(e);
         return text.substr(0, text.size() - 2);
       }},
      {"columns reversed",
       [edited](const std::string& e) {
         RosterTable table(edited(e));
         table.ReverseColumns();
         return table.Csv();
       }},
      {"only slot and 武力",
       [edited](const std::string& e) {
         RosterTable table(edited(e));
         const RosterTable all(e);
         for (const std::string& header : all.headers()) {
           if (header != "slot" && header != "武力") table.DropColumn(header);
         }
         return table.Csv();
       }},
      {"only the changed row",
       [edited](const std::string& e) {
         RosterTable table(edited(e));
         table.KeepRows({1});
         return table.Csv();
       }},
      {"rows in another order",
       [edited](const std::string& e) {
         RosterTable table(edited(e));
         table.KeepRows({55, 30, 1, 0, 2, 4, 6, 9, 13, 17, 22, 41});
         return table.Csv();
       }},
      {"blank lines",
       [edited](const std::string& e) { return RosterTable(edited(e)).Csv(true, "\r\n\r\n\n"); }},
      {"every cell quoted",
       [edited](const std::string& e) {
         std::string quoted;
         const RosterTable table(edited(e));
         std::vector<std::vector<std::string>> rows = table.Rows();
         rows.insert(rows.begin(), table.headers());
         for (const auto& row : rows) {
           for (std::size_t i = 0; i < row.size(); ++i)
             quoted += (i ? ",\"" : "\"") + row[i] + "\"";
           quoted += "\r\n";
         }
         return quoted;
       }},
      {"$63", SetCell(1, "武力", "$63")},
      {"0x63", SetCell(1, "武力", "0x63")},
      {"X63", SetCell(1, "武力", "X63")},
      {"blank before", SetCell(1, "武力", " 99")},
      {"plus", SetCell(1, "武力", "+99")},
      {"leading zero", SetCell(1, "武力", "099")},
      // An input method left in full-width mode.
      {"full-width digits", SetCell(1, "武力", "９９")},
      {"full-width plus", SetCell(1, "武力", "＋９９")},
      {"full-width dollar", SetCell(1, "武力", "＄６３")},
      {"every number of the row in full-width digits",
       [edited](const std::string& e) {
         RosterTable table(edited(e));
         for (const std::string& header : table.headers()) {
           if (header != "slot" && header != "姓" && header != "名" && header != "字") {
             table.Cell(1, header) = FullWidth(table.Cell(1, header));
           }
         }
         // Last: the row is found by its slot.
         table.Cell(1, "slot") = FullWidth(table.Cell(1, "slot"));
         return table.Csv();
       }},
  };
  // The sample's records are as the window writes them, so the edit moves two bytes: 武力 and
  // its copy.
  std::vector<std::uint8_t> expected = original_;
  const auto slot1 = static_cast<std::size_t>(layout::SlotOffset(1));
  expected[slot1 + record::kAbilities] = 99;
  expected[slot1 + record::kAbilityCopy] = 99;

  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restore();
    const RosterRun run = Import(c.make(exported_));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "slot 1 关羽：武力 97 -> 99\n已保存 1 个人物\n");
    EXPECT_EQ(FileBytes(), expected);
  }
}

struct Edit {
  int slot;
  const char* header;
  const char* value;
};

struct ReportCase {
  std::vector<Edit> edits;
  int characters;
  std::vector<const char*> lines;  // what the import prints before its last line
};

TEST_F(RosterImportTest, TellsEachChangedCharacterInSlotOrderAndDryRunWritesNothing) {
  const ReportCase cases[] = {
      {{{0, "武力", "80"}}, 1, {"slot 0 刘备：武力 73 -> 80"}},
      {{{0, "武力", "$50"}}, 1, {"slot 0 刘备：武力 73 -> 80"}},
      {{{0, "人德", "0"}, {0, "突击", "6"}, {0, "猛将", "1"}},
       1,
       {"slot 0 刘备：猛将 0 -> 1，人德 1 -> 0，突击 3 -> 6"}},
      {{{1, "名", "云长"}}, 1, {"slot 1 关羽：名 “羽” -> “云长”"}},
      {{{55, "字", "子"}}, 1, {"slot 55 貂蝉：字 “” -> “子”"}},
      {{{0, "武力", "120"}},
       1,
       {"slot 0 刘备：武力 73 -> 120", "  注意：“武力”表中是 120，能力值超过 100 时按 100 保存"}},
      // Typed in traditional, the name is stored as typed and shown in simplified.
      {{{0, "姓", "關"}},
       1,
       {"slot 0 刘备：姓 “刘” -> “關”", "  注意：“姓”表中是“關”，保存后是“关”"}},
      {{{4, "武力", "40"}, {0, "智力", "75"}},
       2,
       {"slot 0 刘备：智力 74 -> 75", "slot 4 诸葛亮：武力 38 -> 40"}},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.lines.front());
    Restore();
    RosterTable table(exported_);
    for (const Edit& edit : c.edits) table.Cell(edit.slot, edit.header) = edit.value;
    // The rows from the last slot to the first: the report still goes by slot.
    table.KeepRows({55, 41, 30, 22, 17, 13, 9, 6, 4, 2, 1, 0});
    std::string lines;
    for (const char* line : c.lines) lines += std::string(line) + "\n";

    const RosterRun dry = Import(table.Csv(), true);
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, lines + "试运行（--dry-run）：以上 " + std::to_string(c.characters) +
                           " 个人物会被保存，存档没有改动\n");
    ExpectUntouched();

    const RosterRun run = Import(table.Csv());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, lines + "已保存 " + std::to_string(c.characters) + " 个人物\n");
    EXPECT_NE(FileBytes(), original_);
  }
}

TEST_F(RosterImportTest, ATableImportedTwiceWritesOnlyTheFirstTime) {
  RosterTable table(exported_);
  // Stored as 100: the second import finds the file already as the table would leave it.
  table.Cell(2, "武力") = "120";
  ASSERT_EQ(Import(table.Csv()).status, 0);
  const std::vector<std::uint8_t> afterFirst = FileBytes();
  ASSERT_NE(afterFirst, original_);

  const RosterRun again = Import(table.Csv());
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, kNoChange);
  EXPECT_EQ(FileBytes(), afterFirst);
  EXPECT_EQ(SessionBackups::Copies(file_).size(), 1u);
}

TEST_F(RosterImportTest, SavesOnlyChangedRowsAfterOneBackup) {
  RosterTable table(exported_);
  table.Cell(2, "武力") = "120";
  table.Cell(2, "骑兵") = "0";
  table.Cell(30, "字") = "奉孝";
  const RosterRun run = Import(table.Csv());
  ASSERT_EQ(run.status, 0) << run.err;

  const std::vector<std::uint8_t> now = FileBytes();
  ASSERT_EQ(now.size(), original_.size());
  for (std::size_t i = 0; i < now.size(); ++i) {
    const bool inChanged = (i >= static_cast<std::size_t>(layout::SlotOffset(2)) &&
                            i < static_cast<std::size_t>(layout::SlotOffset(3))) ||
                           (i >= static_cast<std::size_t>(layout::SlotOffset(30)) &&
                            i < static_cast<std::size_t>(layout::SlotOffset(31)));
    if (!inChanged) {
      ASSERT_EQ(now[i], original_[i]) << "byte " << i;
    }
  }
  const auto slot = [&](int s) { return DecodeRecord(SlotRecord(now, s)).value(); };
  EXPECT_EQ(slot(2).abilities[0], 100);
  EXPECT_FALSE(slot(2).skills[16]);
  EXPECT_EQ(slot(30).courtesy_name, Encoding::Big5("奉孝"));

  // The file as it was, once beside it and once in the session copies.
  EXPECT_EQ(BinaryFile::Read(Bak()), original_);
  const std::vector<fs::path> copies = SessionBackups::Copies(file_);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(BinaryFile::Read(copies[0]), original_);
}

// A friend's officers onto one's own characters: the rows go onto the slots given, in order, and
// every byte of those records the editor does not show stays the target's.
TEST_F(RosterImportTest, RowsGoOntoTheSlotsGivenInOrder) {
  RosterTable table(exported_);
  table.KeepRows({0, 1});  // 刘备, 关羽
  const auto run = [&](std::vector<std::string> onto) {
    BinaryFile::Write(table_, table.Csv());
    std::vector<std::string> args = {"import", file_.string(), table_.string()};
    args.insert(args.end(), onto.begin(), onto.end());
    return RosterRun::Of(args, SAN8_TABLE_DIR);
  };
  const RosterRun done = run({"--onto", "30,2"});
  ASSERT_EQ(done.status, 0) << done.err;

  const std::vector<std::uint8_t> now = FileBytes();
  const auto decoded = [](const std::vector<std::uint8_t>& bytes, int s) {
    return DecodeRecord(SlotRecord(bytes, s)).value();
  };
  EXPECT_EQ(decoded(now, 30), decoded(original_, 0));
  EXPECT_EQ(decoded(now, 2), decoded(original_, 1));
  for (const int slot : {30, 2}) {
    CharacterRecord expected = SlotRecord(original_, slot);
    EncodeRecord(decoded(now, slot), expected);
    EXPECT_EQ(SlotRecord(now, slot), expected) << "slot " << slot;
  }
  // Nothing else moved.
  std::vector<std::uint8_t> others = now;
  for (const int slot : {30, 2}) {
    const auto at = static_cast<std::size_t>(layout::SlotOffset(slot));
    std::copy_n(original_.begin() + static_cast<long>(at), layout::kSlotSize,
                others.begin() + static_cast<long>(at));
  }
  EXPECT_EQ(others, original_);

  // Wrong uses: told, nothing written.
  Restore();
  const struct {
    std::vector<std::string> onto;
    int status;
    const char* words;
  } wrong[] = {
      {{"--onto", "30"}, 1, "有 2 个人物，--onto 给了 1 个位置"},
      {{"--onto", "30,2,5"}, 1, "有 2 个人物，--onto 给了 3 个位置"},
      {{"--onto", "3,3"}, 2, "位置 3 出现了两次"},
      {{"--onto", "3,128"}, 2, "“128”不是 0 到 127 之间的位置"},
      {{"--onto", "3,,4"}, 2, "“”不是"},
      {{"--onto"}, 2, "--onto 后面要跟人物的位置"},
      {{"--onto", "126,127"}, 1, "位置 126 上没有人物"},
  };
  for (const auto& c : wrong) {
    const RosterRun refused = run(c.onto);
    EXPECT_EQ(refused.status, c.status) << c.words;
    EXPECT_NE(refused.err.find(c.words), std::string::npos) << refused.err;
    ExpectUntouched();
  }
}

}  // namespace
}  // namespace san8::test
