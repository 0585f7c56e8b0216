// The table's CSV: read as RFC 4180 writes it, written so that it reads back cell for cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CsvReader.h"
#include "CsvWriter.h"

namespace san8::test {
namespace {

using Cells = std::vector<std::string>;
using Fault = CsvRow::Fault;

// The line is the one on which the row starts, counted from 1. Problems default to none, so only
// the faulty cases spell them out.
struct ExpectedRow {
  int line;
  Cells cells;
  std::vector<CsvRow::Problem> problems = {};
};

struct ReadCase {
  const char* name;
  std::string text;
  std::vector<ExpectedRow> rows;
};

const ReadCase kReadCases[] = {
    {"empty", "", {}},
    {"one cell without a line end", "a", {{1, {"a"}}}},
    {"CRLF", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
    {"LF", "a,b\nc,d\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
    {"CR alone", "a,b\rc,d", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
    {"CR CR LF is one line end", "a,b\r\r\nc,d\r\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
    {"CRs no LF follows end a line each", "a\r\rb\r\r\r\nc", {{1, {"a"}}, {3, {"b"}}, {4, {"c"}}}},
    {"CR CR LF inside quotes is kept and counts once",
     "\"a\r\r\nb\",c\nd",
     {{1, {"a\r\r\nb", "c"}}, {3, {"d"}}}},
    {"the byte-order mark is passed over", "\xEF\xBB\xBFslot,姓\r\n", {{1, {"slot", "姓"}}}},
    {"a mark later on is text",
     "a\n\xEF\xBB\xBF"
     "b",
     {{1, {"a"}},
      {2,
       {"\xEF\xBB\xBF"
        "b"}}}},
    {"empty cells", ",a,,\r\n", {{1, {"", "a", "", ""}}}},
    {"blank lines are skipped and counted", "\r\na\r\n\r\n\nb\n", {{2, {"a"}}, {5, {"b"}}}},
    {"quoted commas and doubled quotes",
     "\"a,b\",\"say \"\"hi\"\"\",\"\"\n",
     {{1, {"a,b", "say \"hi\"", ""}}}},
    {"line breaks inside quotes stay and count",
     "\"a\r\nb\",c\nd,\"e\nf\ng\"\nh",
     {{1, {"a\r\nb", "c"}}, {3, {"d", "e\nf\ng"}}, {6, {"h"}}}},
    {"blanks are kept", " a , b \n", {{1, {" a ", " b "}}}},
    {"a quote left open takes the rest",
     "a,b\n\"c,d\ne\n",
     {{1, {"a", "b"}}, {2, {"c,d\ne\n"}, {{0, Fault::OpenQuote}}}}},
    {"text after the closing quote",
     "\"ab\"c,d\n",
     {{1, {"abc", "d"}, {{0, Fault::TextAfterQuote}}}}},
    {"a quote inside a plain cell",
     "a,b\"c\"\"d,e\n",
     {{1, {"a", "b\"c\"\"d", "e"}, {{1, Fault::QuoteInCell}}}}},
    {"bytes that are no text pass as they are", "\xB1\x69,\xFF\n", {{1, {"\xB1\x69", "\xFF"}}}},
};

TEST(CsvReaderTest, ReadsRowsCellsLinesAndProblems) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    const std::vector<CsvRow> rows = CsvReader::Read(c.text);
    // The sizes must match before the loop indexes both lists, hence ASSERT; a mismatch ends the
    // whole test, so later cases are not run.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(rows[r].line, c.rows[r].line) << "row " << r;
      EXPECT_EQ(rows[r].cells, c.rows[r].cells) << "row " << r;
      ASSERT_EQ(rows[r].problems.size(), c.rows[r].problems.size()) << "row " << r;
      for (std::size_t p = 0; p < rows[r].problems.size(); ++p) {
        EXPECT_EQ(rows[r].problems[p].cell, c.rows[r].problems[p].cell);
        EXPECT_EQ(rows[r].problems[p].fault, c.rows[r].problems[p].fault);
      }
    }
  }
}

// A line longer than any roster's stops the reading where it is found too long, inside quotes
// too; a long table of short lines is read whole.
TEST(CsvReaderTest, ALineTooLongEndsTheReading) {
  // Ten bytes over the limit makes this cell too long by itself, whatever else is on its line.
  const std::string longCell(CsvReader::kMaxLineBytes + 10, 'x');
  for (const std::string& cell : {longCell, "\"" + longCell + "\""}) {
    const std::vector<CsvRow> rows = CsvReader::Read("a,b\r\nc," + cell + ",d\r\ne,f\r\n");
    // The row "e,f" must not appear: reading ends with the row at fault, which is still returned
    // with the problem on its second cell.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].problems.empty());
    EXPECT_EQ(rows[1].line, 2);
    ASSERT_EQ(rows[1].problems.size(), 1u);
    EXPECT_EQ(rows[1].problems[0].cell, 1u);
    EXPECT_EQ(rows[1].problems[0].fault, Fault::LineTooLong);
    // The cell that broke the limit is itself kept within it, so the reader does not hand back the
    // overlong text.
    EXPECT_LE(rows[1].cells.back().size(), CsvReader::kMaxLineBytes);
  }
  std::string many;
  // Each line is 102 bytes with its end, 204,000 in all; the limit applies to a line and not to
  // the sum.
  for (int i = 0; i < 2000; ++i) many += std::string(100, 'y') + "\r\n";
  const std::vector<CsvRow> rows = CsvReader::Read(many);
  ASSERT_EQ(rows.size(), 2000u);
  EXPECT_TRUE(rows.back().problems.empty());
}

TEST(CsvWriterTest, QuotesOnlyWhatNeedsIt) {
  // Quotes are needed for a separator, a quote, a line break or a blank at either end; a blank
  // between letters needs none. A tab counts although commas part the cells, because an unquoted
  // one ahead of the first comma would make the reader take the table as parted by tabs.
  const std::pair<const char*, const char*> cases[] = {
      {"张飞", "张飞"},
      {"-56", "-56"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"a\nb", "\"a\nb\""},
      {"a\rb", "\"a\rb\""},
      {" a", "\" a\""},
      {"a ", "\"a \""},
      {"a b", "a b"},
      {"a\tb", "\"a\tb\""},  // a tab is no separator of a comma table
  };
  for (const auto& [text, cell] : cases) EXPECT_EQ(CsvWriter::Cell(text), cell) << text;
  EXPECT_EQ(CsvWriter::Row({"0", "刘", "", "1"}), "0,刘,,1\r\n");
  // A row of one empty cell is quoted because a bare line end would be a blank line, which the
  // reader skips, and the row would be lost.
  EXPECT_EQ(CsvWriter::Row({""}), "\"\"\r\n");
}

// Cells parted by tabs, as spreadsheets copy them, when the first row's first separator outside
// quotes is a tab; a tab inside a quoted cell of a comma table decides nothing.
TEST(CsvReaderTest, TakesTabsWhereTheFirstRowIsPartedByThem) {
  // The first row decides for the whole table. In the third case its tab is quoted and the comma
  // comes next, so "d\te" on the second row stays one cell. In the last case the comma comes
  // before the tab, so the tab is text.
  const struct {
    const char* text;
    std::vector<Cells> rows;
  } cases[] = {
      {"slot\t武力\r\n3\t100\r\n", {{"slot", "武力"}, {"3", "100"}}},
      {"slot\t武力\n3\t\"a,b\"\n", {{"slot", "武力"}, {"3", "a,b"}}},
      {"\"a\tb\",c\r\nd\te,f\r\n", {{"a\tb", "c"}, {"d\te", "f"}}},
      {"\"a\tb\"\r\n", {{"a\tb"}}},
      {"a,b\tc\r\n", {{"a", "b\tc"}}},
  };
  for (const auto& c : cases) {
    const std::vector<CsvRow> read = CsvReader::Read(c.text);
    ASSERT_EQ(read.size(), c.rows.size()) << c.text;
    for (std::size_t r = 0; r < read.size(); ++r) EXPECT_EQ(read[r].cells, c.rows[r]) << c.text;
  }
  // Written with tabs, read back cell for cell.
  const Cells row = {"刘", "a,b", "x\ty", "\""};
  // The row is written twice so that the second copy is read with the separator chosen on the
  // first. Its cells hold a comma, a tab and a lone quote, which must all come back as text.
  const std::vector<CsvRow> back =
      CsvReader::Read(CsvWriter::Row(row, '\t') + CsvWriter::Row(row, '\t'));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].cells, row);
}

TEST(CsvWriterTest, WhatIsWrittenReadsBackCellForCell) {
  // Each row holds something that careless writing would lose: a tab in the very first cell, a row
  // that could pass for a blank line, line breaks as cell text, and a byte-order mark. The mark
  // stands in a later row because the reader passes over one at the start of the text.
  const std::vector<Cells> rows = {
      {"slot\tx", "姓", "名"},
      {""},
      {"\"", "\"\"", ",", "\r\n", "\n\n", "\r", " ", "x\"y"},
      {"", "", ""},
      {"\xEF\xBB\xBF", "\xFF\xFE", "end"},
  };
  std::string text;
  for (const Cells& row : rows) text += CsvWriter::Row(row);
  const std::vector<CsvRow> read = CsvReader::Read(text);
  ASSERT_EQ(read.size(), rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(read[r].cells, rows[r]) << "row " << r;
    // Equal cells are not enough: a badly quoted cell could still give the right text along with a
    // problem.
    EXPECT_TRUE(read[r].problems.empty()) << "row " << r;
  }
}

}  // namespace
}  // namespace san8::test
