// 人物总表: every character in one table that follows the file, sorted, filtered, and changed in
// place, in batches, by copy and paste and by a table file, each change one step of the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CharacterTableState.h"
#include "CharacterTableView.h"
#include "CodeTables.h"
#include "CommandRunner.h"
#include "EditorFlowTest.h"
#include "OpenedStream.h"
#include "PlayerFlows.h"
#include "ScopedLanguage.h"

namespace san8::test {
namespace {

using form::Command;

// Orders texts backwards, so that a test sees the window's order is the one used.
class BackwardCollation : public TextCollation {
 public:
  // Swapping the operands turns the sign round: a text that is greater byte by byte comes first
  // when sorting up.
  int Compare(std::string_view a, std::string_view b) const override { return b.compare(a); }
};

// Stands in for the table window: it keeps what `CharacterTableState` last told it, and hands back
// the `selected` rows a test has set.
class FakeTableView : public CharacterTableView {
 public:
  void ShowTable() override { shown = true; }
  bool TableShown() const override { return shown; }
  void SetTable(const std::vector<std::string>& h,
                const std::vector<std::vector<std::string>>& r) override {
    headers = h;
    rows = r;
    // Refilling the table drops the selection, so a test must choose its rows again after anything
    // that fills the table anew.
    selected.clear();
  }
  void SetSortMark(int column, bool up) override {
    sortColumn = column;
    ascending = up;
  }
  void SetCountText(const std::string& text) override { count = text; }
  void SetMarkedRow(int row) override { marked = row; }
  std::vector<int> SelectedTableRows() override { return selected; }
  void SelectTableRows(const std::vector<int>& r) override { selected = r; }
  void ShowTableTexts() override { ++textsShown; }
  const TextCollation& Collation() override { return collation; }

  // The cells of one column, row by row.
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> cells;
    for (const auto& row : rows) cells.push_back(row.at(static_cast<std::size_t>(column)));
    return cells;
  }

  bool shown = false;
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;
  // -2 is neither a column nor the -1 that `HeaderClicked` takes to drop the sorting, so a mark
  // never set can be told apart.
  int sortColumn = -2;
  bool ascending = true;
  std::string count;
  int marked = -2;
  std::vector<int> selected;
  int textsShown = 0;
  BackwardCollation collation;
};

constexpr int kStrength = CharacterTable::kFirstAbilityColumn;

// Each test starts with the three characters of the flow file open, 刘备 in the main window and the
// table shown. `table` takes a reference to `tableView` and `runner` a pointer to `table`, so the
// members must stay declared in this order.
class CharacterTableTest : public EditorFlowTest {
 protected:
  CharacterTableTest() {
    OpenCodeTables({SAN8_TABLE_DIR});
    file = folder.Write("svd_sys.sav", FlowFileBytes());
    // The runner has to know the table before `ShowTable` and the other table commands are run.
    runner.SetTable(&table);
    OpenAsCandidate(file);
    state.StringGridClick();
    runner.Run(Command::ShowTable);
  }
  ~CharacterTableTest() override { OpenCodeTables({}); }

  // Reads the file afresh each time, so comparisons see what was really written and not what the
  // editor holds in memory.
  std::vector<std::uint8_t> OnDisk() const { return BinaryFile::Read(file); }
  static std::size_t At(std::int32_t slot) {
    return static_cast<std::size_t>(SaveFileFixture::SlotOffset(slot));
  }

  ScopedLanguage language{Language::Simplified};
  std::filesystem::path file;
  FakeTableView tableView;
  CharacterTableState table{state, tableView, view, view};
  CommandRunner runner{state, view, view};
};

TEST_F(CharacterTableTest, ShowsEveryCharacterSortsAndFilters) {
  EXPECT_TRUE(view.enabled[Command::ShowTable]);
  ASSERT_TRUE(tableView.shown);
  EXPECT_EQ(tableView.headers.size(), static_cast<std::size_t>(CharacterTable::kColumnCount));
  EXPECT_EQ(tableView.headers[1], "姓名");
  EXPECT_EQ(tableView.Column(1), (std::vector<std::string>{"刘备", "关羽", "张飞"}));
  EXPECT_EQ(tableView.Column(0), (std::vector<std::string>{"3", "7", "9"}));
  EXPECT_EQ(tableView.count, "3 / 3");
  EXPECT_EQ(tableView.marked, 0);  // 刘备, shown in the main window

  // 武力 as numbers, up then down.
  table.HeaderClicked(kStrength);
  // Sorted through the backward collation, the first click would give 98, 97, 73. Getting 73 first
  // shows that abilities are compared as numbers, without the window's collation.
  EXPECT_EQ(tableView.Column(kStrength), (std::vector<std::string>{"73", "97", "98"}));
  EXPECT_EQ(tableView.marked, 0);
  table.HeaderClicked(kStrength);
  EXPECT_EQ(tableView.Column(kStrength), (std::vector<std::string>{"98", "97", "73"}));
  EXPECT_FALSE(tableView.ascending);
  // The mark belongs to the character and not to the row: 刘备 has the lowest 武力, so sorting down
  // moves the mark from row 0 to row 2.
  EXPECT_EQ(tableView.marked, 2);
  // Names in the window's order (here a backward one).
  table.HeaderClicked(CharacterTable::kNameColumn);
  std::vector<std::string> names = {"刘备", "关羽", "张飞"};
  // Sorting up by a backward collation is descending byte order, hence `std::greater`.
  std::sort(names.begin(), names.end(), std::greater<>());
  EXPECT_EQ(tableView.Column(1), names);

  // Filters: by a name's text, by a skill, both; the count follows.
  table.FilterChanged("关", -1);
  // The second argument is the skill to filter by, with -1 for none; an empty text lets every name
  // through.
  EXPECT_EQ(tableView.Column(1), std::vector<std::string>{"关羽"});
  EXPECT_EQ(tableView.count, "1 / 3");
  table.FilterChanged("", 0);  // 猛将
  for (const auto& row : tableView.rows)
    EXPECT_NE(row[CharacterTable::kSkillsColumn].find("猛将"), std::string::npos);
  table.FilterChanged("", -1);
  EXPECT_EQ(tableView.count, "3 / 3");

  // A double-click on a row shows that character in the main window, and the mark follows.
  table.HeaderClicked(-1);
  // -1 put the rows back in the file's order, so row 2 is 张飞 again. In the name order before it,
  // row 2 was 关羽.
  table.RowActivated(2);
  EXPECT_EQ(view.rows.at(static_cast<std::size_t>(view.selectedRow)), "张飞");
  EXPECT_EQ(view.abilityTexts[0], "98");
  EXPECT_EQ(tableView.marked, 2);
}

TEST_F(CharacterTableTest, ACellIsWrittenAtOnceAndUndone) {
  const std::vector<std::uint8_t> original = OnDisk();
  table.CellEdited(1, kStrength, "１００");  // full-width, as an input method may type it
  CharacterValues guan = FlowCharacters()[1].values;
  guan.abilities[0] = 100;
  CharacterRecord record{};
  // The record is taken from the original file before encoding, so bytes that `EncodeRecord` does
  // not set stay as they were. Comparing the whole file then also catches a write to any other
  // place.
  std::copy_n(original.begin() + static_cast<long>(At(7)), record.size(), record.begin());
  EncodeRecord(guan, record);
  std::vector<std::uint8_t> expected = original;
  std::copy(record.begin(), record.end(), expected.begin() + static_cast<long>(At(7)));
  EXPECT_EQ(OnDisk(), expected);
  EXPECT_EQ(tableView.rows[1][kStrength], "100");
  EXPECT_EQ(view.menuCaptions[Command::Undo], "撤销 修改「关羽」的武力(&U)");

  // What is no number is refused, and the cell shows the value again.
  table.CellEdited(1, kStrength, "很强");
  // The refusal reaches the player through the window and is not thrown out of `CellEdited`. The
  // cell goes back to 100, the value last written, and not to the 97 the file began with.
  ASSERT_EQ(view.errors.size(), 1u);
  EXPECT_NE(view.errors[0].find("很强"), std::string::npos);
  EXPECT_EQ(OnDisk(), expected);
  EXPECT_EQ(tableView.rows[1][kStrength], "100");

  // One undo is enough to reach the original file, because the refused edit added no step to the
  // history.
  runner.Run(Command::Undo);
  EXPECT_EQ(OnDisk(), original);
  EXPECT_EQ(tableView.rows[1][kStrength], "97");
}

TEST_F(CharacterTableTest, ABatchOfAllSkillsOnThreeIsOneStepAskedWithCancelFirst) {
  const std::vector<std::uint8_t> original = OnDisk();
  tableView.selected = {0, 1, 2};
  BatchChange allSkills;
  // A `BatchChange` made by default sets nothing, so this one touches skills alone.
  allSkills.skills.fill(true);
  view.batchAnswer = allSkills;

  view.changeAnswers = {false};  // 取消
  runner.Run(Command::TableBatch);
  ASSERT_EQ(view.changeQuestions.size(), 1u);
  // A batch must not go through on a stray Enter: the button that changes the file is not the
  // default, unlike in the question asked before a paste.
  EXPECT_FALSE(view.changeQuestions[0].changeIsDefault);
  // `rfind` with position 0 matches only at the start, so this checks how the question begins.
  EXPECT_EQ(view.changeQuestions[0].text.rfind("3 个人物：技能 +全部", 0), 0u)
      << view.changeQuestions[0].text;
  EXPECT_EQ(OnDisk(), original);

  view.changeAnswers = {true};
  // The rows are not chosen again here: the test relies on the selection outlasting the cancelled
  // batch.
  runner.Run(Command::TableBatch);
  const std::vector<std::uint8_t> after = OnDisk();
  for (const FlowCharacter& character : FlowCharacters()) {
    CharacterRecord record{};
    std::copy_n(after.begin() + static_cast<long>(At(character.slot)), record.size(),
                record.begin());
    // Starts from the character's own values, so an ability, name or tactic changed by the batch
    // would fail the comparison too.
    CharacterValues expected = character.values;
    expected.skills.fill(true);
    EXPECT_EQ(DecodeRecord(record).value(), expected) << character.slot;
  }
  EXPECT_EQ(view.menuCaptions[Command::Undo], "撤销 批量修改（3 个人物）(&U)");
  // The cell begins with the number of skills. Five bytes cover "22：", since the full-width colon
  // takes three bytes in UTF-8.
  for (const auto& row : tableView.rows)
    EXPECT_EQ(row[CharacterTable::kSkillsColumn].substr(0, 5), "22：");
  runner.Run(Command::Undo);
  EXPECT_EQ(OnDisk(), original);
  runner.Run(Command::Redo);
  EXPECT_EQ(OnDisk(), after);
}

TEST_F(CharacterTableTest, RowsAreCopiedPastedExportedAndImportedOntoTheChosenOnes) {
  const std::vector<std::uint8_t> original = OnDisk();
  tableView.selected = {0};
  runner.Run(Command::TableCopy);
  EXPECT_NE(view.clipboard.find("\r\n3\t刘\t备\t"), std::string::npos);
  tableView.selected = {1, 2};
  view.changeAnswers = {true};
  runner.Run(Command::TablePaste);  // one row onto two: asked, onto the first only
  ASSERT_EQ(view.changeQuestions.size(), 1u);
  EXPECT_NE(view.changeQuestions[0].text.find("表格里只有 1 个人物"), std::string::npos);
  // The single copied row went to row 1, the first chosen. Row 2 was chosen as well but keeps 张飞,
  // since the row is not repeated.
  EXPECT_EQ(tableView.Column(1), (std::vector<std::string>{"刘备", "刘备", "张飞"}));
  runner.Run(Command::Undo);
  EXPECT_EQ(OnDisk(), original);

  // 导出所选人物… writes a roster file; 导入人物… puts it onto other rows.
  view.tableFile = folder.path() / "officers.csv";
  tableView.selected = {2};
  runner.Run(Command::TableExport);
  const std::vector<std::uint8_t> bytes = BinaryFile::Read(*view.tableFile);
  const std::string exported(bytes.begin(), bytes.end());
  // The exported file starts with the UTF-8 byte order mark and is parted by commas, while the
  // clipboard text uses tabs.
  EXPECT_EQ(exported.rfind("\xEF\xBB\xBFslot,姓,名,字,武力", 0), 0u) << exported;
  EXPECT_NE(exported.find("\r\n9,张,飞,"), std::string::npos);
  tableView.selected = {0};
  view.changeAnswers = {true};
  runner.Run(Command::TableImport);
  // The chosen row decides where an imported character goes. The file's row says slot 9, yet it
  // lands on row 0, slot 3, and slot 9 is left as it is.
  EXPECT_EQ(tableView.Column(1), (std::vector<std::string>{"张飞", "关羽", "张飞"}));
  // One entry for each time a file was asked for: true for the export, false for the import.
  EXPECT_EQ(view.tableFilesAsked, (std::vector<bool>{true, false}));
  EXPECT_TRUE(view.errors.empty()) << view.errors.front();

  // Nothing chosen: said, nothing asked.
  tableView.selected = {};
  runner.Run(Command::TableBatch);
  EXPECT_EQ(view.errors.size(), 1u);
  // The check for chosen rows comes before the batch dialog, so the player is not asked for
  // choices that could not be used.
  EXPECT_TRUE(view.batchAsked.empty());
}

TEST_F(CharacterTableTest, FollowsSavesInTheMainWindowAndTheLanguage) {
  view.SetAbilityText(0, "55");
  state.PanelEdited();
  state.Save_ButtonClick();
  // The save was made in the main window and no table command was run, so the table has to be
  // refreshed by the save itself.
  EXPECT_EQ(tableView.rows[0][kStrength], "55");
  ScopedLanguage traditional(Language::Traditional);
  runner.LanguageChanged();
  EXPECT_EQ(tableView.Column(1), (std::vector<std::string>{"劉備", "關羽", "張飛"}));
  EXPECT_EQ(tableView.headers[kStrength], "武力");
  EXPECT_EQ(tableView.textsShown, 2);
}

// A batch that cannot be written (a full disk): nothing of it in the file, the history as it was,
// and once the disk takes writes again the same batch goes through.
TEST_F(CharacterTableTest, ABatchThatCannotBeWrittenLeavesTheFileAndTheHistory) {
  // Puts one step in the history first, so that the failed batch has an undo entry it could
  // wrongly replace or drop.
  table.CellEdited(0, kStrength, "55");
  const std::vector<std::uint8_t> afterCell = OnDisk();
  BatchChange allSkills;
  allSkills.skills.fill(true);
  view.batchAnswer = allSkills;
  tableView.selected = {0, 1, 2};

  state.file()->Hold();
  // Passing `false` makes the stream refuse writes, so the batch fails only after the player has
  // agreed to it. `true` further down makes it writable again, and both calls stay between `Hold`
  // and `Release`.
  OpenedStream::PointAt(state.file()->stream(), file, false);
  view.changeAnswers = {true};
  runner.Run(Command::TableBatch);
  ASSERT_EQ(view.errors.size(), 1u);
  EXPECT_EQ(OnDisk(), afterCell);
  // The step on offer is still the cell's edit: a batch that failed must not enter the history.
  EXPECT_EQ(view.menuCaptions[Command::Undo], "撤销 修改「刘备」的武力(&U)");
  EXPECT_NE(tableView.rows[0][CharacterTable::kSkillsColumn].substr(0, 5), "22：");

  OpenedStream::PointAt(state.file()->stream(), file, true);
  state.file()->Release();
  tableView.selected = {0, 1, 2};
  view.changeAnswers = {true};
  runner.Run(Command::TableBatch);
  // Still the one error from the failed attempt, so the second batch raised none.
  EXPECT_EQ(view.errors.size(), 1u);
  EXPECT_EQ(view.menuCaptions[Command::Undo], "撤销 批量修改（3 个人物）(&U)");
  runner.Run(Command::Undo);
  // Undoing the batch leads back to the file with the cell's 55 in it, not to the file as first
  // opened.
  EXPECT_EQ(OnDisk(), afterCell);
}

}  // namespace
}  // namespace san8::test
