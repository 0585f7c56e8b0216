// san8roster against the real window: the table shows what the window shows, and an edit made
// in the table is saved byte for byte as the same edit made in the window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "BinaryFile.h"
#include "MainFormFixture.h"
#include "RosterRun.h"
#include "RosterTable.h"
#include "SampleFileWriter.h"

namespace san8::test {
namespace {

namespace fs = std::filesystem;

const char* const kNameBoxes[] = {"first_name", "last_name", "nick_name"};
const char* const kAbilityBoxes[] = {"Edit_wuli", "Edit_zhili", "Edit_zhengzhi", "Edit_meili"};

// What the window shows of the character on screen, as the table's cells.
std::vector<std::string> WindowCells(QWidget& form, std::int32_t slot) {
  std::vector<std::string> cells = {std::to_string(slot)};
  for (const char* box : kNameBoxes) {
    cells.push_back(form.findChild<QLineEdit*>(box)->text().toStdString());
  }
  for (const char* box : kAbilityBoxes) {
    cells.push_back(form.findChild<QLineEdit*>(box)->text().toStdString());
  }
  for (int k = 1; k <= 22; ++k) {
    // A checked (raised) button is a skill the character has.
    cells.push_back(
        form.findChild<QToolButton*>(QStringLiteral("jn_%1").arg(k))->isChecked() ? "1" : "0");
  }
  for (int k = 1; k <= 15; ++k) {
    cells.push_back(
        std::to_string(form.findChild<QComboBox*>(QStringLiteral("zf_%1").arg(k))->currentIndex()));
  }
  return cells;
}

TEST(RosterWindowTest, TheSampleTableIsWhatTheWindowShows) {
  const WinePrefixFolder prefix;
  const fs::path file = prefix.path() / "drive_c" / "sango8" / "svd_sys.sav";
  fs::create_directories(file.parent_path());
  SampleFileWriter::Write(file);
  ScopedEnv wine("WINEPREFIX", prefix.path().string());

  // The table first, with the tables that ship; the window then finds the same ones beside the
  // test program.
  const RosterRun run = RosterRun::Of({"export", file.string()}, SAN8_TABLE_DIR);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::vector<std::string>> rows = RosterTable(run.out).Rows();

  RecordingDisplay display;
  TMainForm form(display);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QCoreApplication::processEvents();
  form.Load_ButtonClick();
  ASSERT_EQ(form.state().count(), 12);
  ASSERT_EQ(rows.size(), 12u);
  for (int row = 0; row < form.state().count(); ++row) {
    SCOPED_TRACE(row);
    if (row > 0) form.Button_NextClick();
    const std::int32_t slot = form.state().slotMap()[static_cast<std::size_t>(row)];
    EXPECT_EQ(rows[static_cast<std::size_t>(row)], WindowCells(form, slot));
  }
  EXPECT_TRUE(display.shown.empty());
}

// The fixture window, with the actions an edit is made of.
class RosterWindowEditTest : public MainFormFixture {
 public:
  void Type(const char* box, const char* text) {
    TypeInto(QString::fromUtf8(box), QString::fromUtf8(text));
  }
  void Press(const char* button) { Click(QString::fromUtf8(button)); }
  void Choose(int tactic, int level) {
    Find<QComboBox>(QStringLiteral("zf_%1").arg(tactic))->setCurrentIndex(level);
  }
};

// One edit, made in the window on a list row and saved, and made in the table for that slot.
struct EditCase {
  const char* name;
  int row;  // 0: 于禁 (slot 3), 1: 張飛 (slot 7), 2: 夏侯惇 (slot 9)
  std::function<void(RosterWindowEditTest&)> inWindow;
  std::vector<std::pair<const char*, const char*>> cells;  // header, new value
};

TEST_F(RosterWindowEditTest, AnEditInTheTableSavesWhatTheWindowSaves) {
  const auto type = [](const char* box, const char* text) {
    return [=](RosterWindowEditTest& f) { f.Type(box, text); };
  };
  const auto press = [](const char* button) {
    return [=](RosterWindowEditTest& f) { f.Press(button); };
  };
  const auto choose = [](int tactic, int level) {
    return [=](RosterWindowEditTest& f) { f.Choose(tactic, level); };
  };
  const std::vector<EditCase> cases = {
      {"a surname typed", 0, type("first_name", "张"), {{"姓", "张"}}},
      // 于 comes back as 於 once typed afresh with another character.
      {"a surname of two", 0, type("first_name", "于关"), {{"姓", "于关"}}},
      {"a given name", 1, type("last_name", "关羽"), {{"名", "关羽"}}},
      {"a courtesy name", 2, type("nick_name", "翼德"), {{"字", "翼德"}}},
      {"a courtesy name emptied", 0, type("nick_name", ""), {{"字", ""}}},
      {"武力 above 100", 1, type("Edit_wuli", "120"), {{"武力", "120"}}},
      {"智力 below zero", 0, type("Edit_zhili", "-5"), {{"智力", "-5"}}},
      {"政治 in hex", 2, type("Edit_zhengzhi", "$40"), {{"政治", "$40"}}},
      {"魅力 with a blank before", 0, type("Edit_meili", " 7"), {{"魅力", " 7"}}},
      // 夏侯惇's 魅力 is stored as 200 and shown as -56; it goes back as 200.
      {"beside a negative ability", 2, type("Edit_wuli", "1"), {{"武力", "1"}}},
      {"a skill taken away", 0, press("jn_1"), {{"猛将", "0"}}},
      {"a skill given", 1, press("jn_5"), {{"威风", "1"}}},
      {"a skill outside the box", 2, press("jn_22"), {{"医学", "1"}}},
      {"a tactic raised", 2, choose(3, 6), {{"搅乱", "6"}}},
      {"a tactic lowered", 0, choose(15, 0), {{"攻城", "0"}}},
      {"every skill",
       0,
       press("full_jn"),
       {{"猛将", "1"}, {"智囊", "1"}, {"智略", "1"}, {"人德", "1"}, {"威风", "1"}, {"耕作", "1"},
        {"商才", "1"}, {"筑城", "1"}, {"警备", "1"}, {"发明", "1"}, {"辩才", "1"}, {"反计", "1"},
        {"挑拨", "1"}, {"混乱", "1"}, {"造谣", "1"}, {"步兵", "1"}, {"骑兵", "1"}, {"弩兵", "1"},
        {"水军", "1"}, {"侦察", "1"}, {"天文", "1"}, {"医学", "1"}}},
      {"every tactic",
       1,
       press("full_zf"),
       {{"突击", "6"},
        {"乱击", "6"},
        {"搅乱", "6"},
        {"奇袭", "6"},
        {"枪阵", "6"},
        {"车悬", "6"},
        {"火箭", "6"},
        {"齐射", "6"},
        {"乱射", "6"},
        {"箭岚", "6"},
        {"激流", "6"},
        {"烈火", "6"},
        {"落石", "6"},
        {"妖术", "6"},
        {"攻城", "6"}}},
      {"every ability",
       2,
       press("full_nl"),
       {{"武力", "99"}, {"智力", "99"}, {"政治", "99"}, {"魅力", "99"}}},
      {"several at once",
       1,
       [&](RosterWindowEditTest& f) {
         type("last_name", "关")(f);
         type("Edit_wuli", "99")(f);
         press("jn_22")(f);
         choose(1, 0)(f);
       },
       {{"名", "关"}, {"武力", "99"}, {"医学", "1"}, {"突击", "0"}}},
  };

  const fs::path copy = root_ / "import" / "svd_sys.sav";
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t slot = Characters()[static_cast<std::size_t>(c.row)].slot;

    BinaryFile::Write(file_, original_);
    OpenFixture();
    ClickRow(c.row);
    c.inWindow(*this);
    Click(QStringLiteral("Save_Button"));
    ASSERT_TRUE(display_.shown.empty()) << display_.shown[0].text.toStdString();
    const std::vector<std::uint8_t> saved = FileBytes();
    ASSERT_NE(saved, original_);

    fs::remove_all(copy.parent_path());
    fs::create_directories(copy.parent_path());
    BinaryFile::Write(copy, original_);
    const RosterRun exported = RosterRun::Of({"export", copy.string()}, tables_);
    ASSERT_EQ(exported.status, 0) << exported.err;
    RosterTable table(exported.out);
    for (const auto& [header, value] : c.cells) table.Cell(slot, header) = value;
    BinaryFile::Write(root_ / "import" / "roster.csv", table.Csv());
    const RosterRun imported = RosterRun::Of(
        {"import", copy.string(), (root_ / "import" / "roster.csv").string()}, tables_);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(BinaryFile::Read(copy), saved);
  }
}

}  // namespace
}  // namespace san8::test
