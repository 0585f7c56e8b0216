#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterTable.h"
#include "PlayerFlows.h"

namespace san8::test {

// Works the table of all characters as a player does, with the mouse and keys of a window.
class TableDriver {
 public:
  virtual ~TableDriver() = default;
  // The file opened in the main window, as Ctrl+O opens the only one there is.
  virtual void Open(const std::filesystem::path& file) = 0;
  // Ctrl+T in the main window.
  virtual void OpenTable() = 0;
  // A click on a heading of the table.
  virtual void ClickHeading(int column) = 0;
  virtual void TypeFilter(const std::string& utf8) = 0;
  // Rows chosen by clicks, Ctrl held after the first.
  virtual void ChooseRows(const std::vector<int>& rows) = 0;
  // A double-click on the cell, the text typed over it, Enter.
  virtual void EditCell(int row, int column, const std::string& utf8) = 0;
  // 批量修改… clicked; in its dialog 技能 全部 加上, then 修改; the question answered 修改.
  virtual void BatchAllSkills() = 0;
  // Ctrl+Z with the keyboard in the table.
  virtual void UndoInTable() = 0;
  virtual std::vector<std::string> Column(int column) = 0;
  virtual std::string Count() = 0;
};

// What a table flow saw.
struct TableFlowSeen {
  std::vector<std::string> byStrengthUp, byStrengthDown, byName, filtered;
  std::string filteredCount, count;
  std::vector<std::uint8_t> afterCell, afterBatch, afterUndo;
};

// Opens the flow file and its table; sorts by 武力 (twice) and by name; filters by 关; sets
// 关羽's 武力 to 100 in its cell; gives all three every skill by 批量修改; undoes that.
inline TableFlowSeen RunTableFlow(TableDriver& driver, const std::filesystem::path& file) {
  constexpr int kStrength = CharacterTable::kFirstAbilityColumn;
  constexpr int kName = CharacterTable::kNameColumn;
  TableFlowSeen seen;
  driver.Open(file);
  driver.OpenTable();
  seen.count = driver.Count();
  driver.ClickHeading(kStrength);
  seen.byStrengthUp = driver.Column(kStrength);
  driver.ClickHeading(kStrength);
  seen.byStrengthDown = driver.Column(kStrength);
  driver.ClickHeading(kName);
  seen.byName = driver.Column(kName);
  driver.TypeFilter("关");
  seen.filtered = driver.Column(kName);
  seen.filteredCount = driver.Count();
  // Still filtered: the one row is 关羽's.
  driver.EditCell(0, kStrength, "100");
  seen.afterCell = BinaryFile::Read(file);
  driver.TypeFilter("");
  driver.ChooseRows({0, 1, 2});
  driver.BatchAllSkills();
  seen.afterBatch = BinaryFile::Read(file);
  driver.UndoInTable();
  seen.afterUndo = BinaryFile::Read(file);
  return seen;
}

// The file after the cell, and after the batch.
inline std::vector<std::uint8_t> BytesAfterTheCell() {
  return ExpectedBytes({"cell", {}, 1, [](CharacterValues& v) { v.abilities[0] = 100; }});
}

inline std::vector<std::uint8_t> BytesAfterTheBatch() {
  std::vector<std::uint8_t> bytes = BytesAfterTheCell();
  for (const FlowCharacter& character : FlowCharacters()) {
    CharacterRecord record{};
    const auto at = bytes.begin() + layout::SlotOffset(character.slot);
    std::copy_n(at, record.size(), record.begin());
    CharacterValues values = DecodeRecord(record).value();
    values.skills.fill(true);
    EncodeRecord(values, record);
    std::copy(record.begin(), record.end(), at);
  }
  return bytes;
}

// What every window sees the same: the numbers, the filter, the file's bytes (the order by name
// is the window's collation's, and not compared).
inline TableFlowSeen ExpectedTableFlow() {
  TableFlowSeen seen;
  seen.count = "3 / 3";
  seen.byStrengthUp = {"73", "97", "98"};
  seen.byStrengthDown = {"98", "97", "73"};
  seen.filtered = {"关羽"};
  seen.filteredCount = "1 / 3";
  seen.afterCell = BytesAfterTheCell();
  seen.afterBatch = BytesAfterTheBatch();
  seen.afterUndo = BytesAfterTheCell();
  return seen;
}

inline void ExpectTheTableFlow(const TableFlowSeen& seen) {
  const TableFlowSeen expected = ExpectedTableFlow();
  EXPECT_EQ(seen.count, expected.count);
  EXPECT_EQ(seen.byStrengthUp, expected.byStrengthUp);
  EXPECT_EQ(seen.byStrengthDown, expected.byStrengthDown);
  EXPECT_EQ(seen.filtered, expected.filtered);
  EXPECT_EQ(seen.filteredCount, expected.filteredCount);
  EXPECT_EQ(seen.afterCell, expected.afterCell);
  EXPECT_EQ(seen.afterBatch, expected.afterBatch);
  EXPECT_EQ(seen.afterUndo, expected.afterUndo);
}

}  // namespace san8::test
