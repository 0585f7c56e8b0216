// The open flow, the list, previous and next, through the real window.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "MainFormFixture.h"
#include "QtPath.h"

namespace san8::test {
namespace {

const QString kStatusStart = QStringLiteral("当前打开文件：svd_sys.sav  (");
const QString kOpenError = QStringLiteral("错误：无法打开文件 svd_sys.sav");

// The names the fixture's tables give the three characters.
const QString kShownSurnames[] = {QStringLiteral("于"), QStringLiteral("张"),
                                  QStringLiteral("夏侯")};

// What the user types into the dialog's file name box.
void TypeFileName(QFileDialog& dialog, const QString& name) {
  auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(box, nullptr);
  box->setText(name);
}

// The filter descriptions as the dialog shows them.
QStringList ShownFilters(QFileDialog& dialog) {
  QStringList shown;
  if (auto* list = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
  }
  return shown;
}

class OpenAndNavigateTest : public MainFormFixture {
 protected:
  QTableWidget* Grid() const { return Find<QTableWidget>(QStringLiteral("StringGrid")); }
  QString PositionText(int position, int count) const {
    return kStatusStart + QStringLiteral("%1/%2)").arg(position).arg(count);
  }
  void ExpectAt(int row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Grid()->currentRow(), row);
    EXPECT_EQ(Status(), PositionText(row + 1, 3));
    EXPECT_EQ(Enabled(QStringLiteral("Button_Priv")), row != 0);
    EXPECT_EQ(Enabled(QStringLiteral("Button_Next")), row != 2);
    EXPECT_EQ(Text(QStringLiteral("first_name")), kShownSurnames[row]);
  }
};

TEST_F(OpenAndNavigateTest, OpenListsTheOccupiedSlotsAndShowsTheFirst) {
  OpenFixture();
  EXPECT_EQ(Rows(), QStringList({"于禁", "张飞", "夏侯惇"}));
  EXPECT_EQ(form_->state().count(), 3);
  EXPECT_EQ(form_->state().slotMap()[0], 3);
  EXPECT_EQ(form_->state().slotMap()[1], 7);
  EXPECT_EQ(form_->state().slotMap()[2], 9);
  EXPECT_EQ(Status(), PositionText(1, 3));
  for (const char* name :
       {"Button_Next", "Save_Button", "menu_save", "full_zf", "full_jn", "full_nl", "StringGrid"}) {
    EXPECT_TRUE(Enabled(QString::fromLatin1(name))) << name;
  }
  EXPECT_FALSE(Enabled(QStringLiteral("Button_Priv")));

  // Slot 3 in the panel.
  EXPECT_EQ(Text(QStringLiteral("first_name")), QStringLiteral("于"));
  EXPECT_EQ(Text(QStringLiteral("last_name")), QStringLiteral("禁"));
  EXPECT_EQ(Text(QStringLiteral("nick_name")), QStringLiteral("文则"));
  const SampleCharacter& first = Characters()[0];
  const char* abilityBoxes[] = {"Edit_wuli", "Edit_zhili", "Edit_zhengzhi", "Edit_meili"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Text(QString::fromLatin1(abilityBoxes[i])), QString::number(first.abilities[i]));
  }
  for (int k = 1; k <= 15; ++k) {
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("zf_%1").arg(k))->currentIndex(),
              first.tactics[static_cast<std::size_t>(k - 1)])
        << "zf_" << k;
  }
  for (int k = 1; k <= 22; ++k) {
    const bool has = std::find(first.skills.begin(), first.skills.end(), k) != first.skills.end();
    // A checked (raised) button is a skill the character has.
    EXPECT_EQ(Find<QToolButton>(QStringLiteral("jn_%1").arg(k))->isChecked(), has) << "jn_" << k;
  }
}

TEST_F(OpenAndNavigateTest, NegativeAbilityShowsWhole) {
  OpenFixture();
  Click(QStringLiteral("Button_Next"));
  Click(QStringLiteral("Button_Next"));
  // A stored 200 is −56, four characters in a three-character box.
  EXPECT_EQ(Text(QStringLiteral("Edit_meili")), QStringLiteral("-56"));
}

enum class Move { Next, Priv, Row, KeyDown, KeyUp };

struct Step {
  Move move;
  int row;  // where the step leads; for Move::Row also the row clicked
};

TEST_F(OpenAndNavigateTest, NextPreviousListClicksAndKeysAgreeOnEveryState) {
  OpenFixture();
  const Step steps[] = {
      {Move::Next, 1},    {Move::Next, 2},    {Move::Next, 2},  {Move::Priv, 1},
      {Move::Priv, 0},    {Move::Priv, 0},    {Move::Row, 2},   {Move::Row, 0},
      {Move::KeyDown, 1}, {Move::KeyDown, 2}, {Move::KeyUp, 1}, {Move::Row, 1},
  };
  ExpectAt(0);
  for (const Step& step : steps) {
    switch (step.move) {
      case Move::Next:
        // A disabled button takes no click; the flow itself keeps the last row.
        if (Enabled(QStringLiteral("Button_Next"))) {
          Click(QStringLiteral("Button_Next"));
        } else {
          form_->Button_NextClick();
        }
        break;
      case Move::Priv:
        if (Enabled(QStringLiteral("Button_Priv"))) {
          Click(QStringLiteral("Button_Priv"));
        } else {
          form_->Button_PrivClick();
        }
        break;
      case Move::Row:
        ClickRow(step.row);
        break;
      case Move::KeyDown:
        QTest::keyClick(Grid(), Qt::Key_Down);
        break;
      case Move::KeyUp:
        QTest::keyClick(Grid(), Qt::Key_Up);
        break;
    }
    ExpectAt(step.row);
  }
}

// The list is no keyboard trap: Tab and Shift+Tab leave it for the next and the previous stop
// and never change the character; the arrow keys still move in it.
TEST_F(OpenAndNavigateTest, TabLeavesTheListAndNeverChangesTheCharacter) {
  OpenFixture();
  QTest::keyClick(Grid(), Qt::Key_Down);
  ExpectAt(1);
  const struct {
    Qt::KeyboardModifiers modifiers;
    const char* next;  // the control Tab reaches from the list
  } cases[] = {{Qt::NoModifier, "first_name"}, {Qt::ShiftModifier, "Edit_meili"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next);
    Grid()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), Grid());
    QTest::keyClick(Grid(), Qt::Key_Tab, c.modifiers);
    QCoreApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.next));
    ExpectAt(1);
  }
}

// The list moves by the keys a list has, and each move shows the character moved to.
TEST_F(OpenAndNavigateTest, TheListsKeysMoveToTheCharacterTheyReach) {
  OpenFixture();
  const int last = static_cast<int>(Characters().size()) - 1;
  const struct {
    Qt::Key key;
    int row;
  } cases[] = {{Qt::Key_Down, 1}, {Qt::Key_End, last}, {Qt::Key_Up, last - 1},
               {Qt::Key_Home, 0}, {Qt::Key_PageDown, -1}, {Qt::Key_PageUp, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    QTest::keyClick(Grid(), c.key);
    if (c.row >= 0) {
      ExpectAt(c.row);
    } else {
      // A page further on: wherever the list's height ends, that character is shown.
      EXPECT_GT(Grid()->currentRow(), 0);
      ExpectAt(Grid()->currentRow());
    }
  }
}

TEST_F(OpenAndNavigateTest, ClickingTheSelectedRowShowsTheCharacterAnew) {
  OpenFixture();
  ClickRow(1);
  TypeInto(QStringLiteral("Edit_wuli"), QStringLiteral("5"));
  TypeInto(QStringLiteral("first_name"), QStringLiteral("关"));
  // Once the player lets the edits go.
  question_.answers = {UnsavedAnswer::DontSave};
  ClickRow(1);
  EXPECT_EQ(question_.questions.size(), 1u);
  EXPECT_EQ(Text(QStringLiteral("Edit_wuli")), QString::number(Characters()[1].abilities[0]));
  EXPECT_EQ(Text(QStringLiteral("first_name")), QStringLiteral("张"));
}

TEST_F(OpenAndNavigateTest, ReopeningLeavesPreviousEnabledAndRunsNoListClick) {
  OpenFixture();
  ClickRow(2);
  ASSERT_TRUE(Enabled(QStringLiteral("Button_Priv")));
  OpenFixture();
  // Refilling the list moved its selection to row 0 without a click: a click would have
  // disabled the previous button.
  EXPECT_EQ(Grid()->currentRow(), 0);
  EXPECT_EQ(Status(), PositionText(1, 3));
  EXPECT_TRUE(Enabled(QStringLiteral("Button_Priv")));
  Click(QStringLiteral("Button_Priv"));
  ExpectAt(0);
}

TEST_F(OpenAndNavigateTest, DialogOpensTheChosenFileAndOffersItAgain) {
  // No c:\sango8 and friends: the dialog is asked.
  ScopedEnv emptyPrefix("WINEPREFIX", (root_ / "empty-prefix").string());
  const std::filesystem::path elsewhere = root_ / "elsewhere.dat";
  std::filesystem::copy_file(file_, elsewhere);

  QString offered;
  const bool shown = WithDialog([this] { Click(QStringLiteral("Load_Button")); },
                                [&](QFileDialog& dialog) {
                                  offered = dialog.selectedFiles().value(0);
                                  TypeFileName(dialog, QtPath(elsewhere));
                                  QMetaObject::invokeMethod(&dialog, "accept");
                                });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(offered.endsWith(QLatin1String("/svd_sys.sav"))) << offered.toStdString();
  // The status line names svd_sys.sav whatever the file is called.
  EXPECT_EQ(Status(), PositionText(1, 3));
  EXPECT_EQ(Rows(), QStringList({"于禁", "张飞", "夏侯惇"}));

  QString offeredAgain;
  QString filter;
  WithDialog([this] { Click(QStringLiteral("Load_Button")); },
             [&](QFileDialog& dialog) {
               offeredAgain = dialog.selectedFiles().value(0);
               filter = dialog.selectedNameFilter();
               dialog.reject();
             });
  EXPECT_EQ(offeredAgain, QtPath(elsewhere));
  EXPECT_EQ(filter, QStringLiteral("三国志8 -  人物数据文件 (svd_sys.sav)"));
}

TEST_F(OpenAndNavigateTest, ACancelledDialogLeavesTheOpenFileAsItWas) {
  OpenFixture();
  ClickRow(1);
  ScopedEnv emptyPrefix("WINEPREFIX", (root_ / "empty-prefix").string());
  QStringList filters;
  const bool shown = WithDialog([this] { Click(QStringLiteral("Load_Button")); },
                                [&](QFileDialog& dialog) {
                                  filters = ShownFilters(dialog);
                                  TypeFileName(dialog, QStringLiteral("typed-but-cancelled.sav"));
                                  dialog.reject();
                                });
  ASSERT_TRUE(shown);
  EXPECT_EQ(filters, QStringList({"三国志8 -  人物数据文件 (svd_sys.sav)", "所有文件 (*.*)"}));
  // The player changed his mind: the file stays open, nothing is said.
  EXPECT_EQ(Status(), PositionText(2, 3));
  EXPECT_EQ(Rows(), QStringList({"于禁", "张飞", "夏侯惇"}));
  EXPECT_EQ(Grid()->currentRow(), 1);
  EXPECT_EQ(Text(QStringLiteral("first_name")), QStringLiteral("张"));
  EXPECT_TRUE(Enabled(QStringLiteral("Save_Button")));
  EXPECT_TRUE(display_.shown.empty());

  // A cancelled dialog offers what it offered before.
  QString offered;
  WithDialog([this] { Click(QStringLiteral("Load_Button")); },
             [&](QFileDialog& dialog) {
               offered = dialog.selectedFiles().value(0);
               dialog.reject();
             });
  EXPECT_TRUE(offered.endsWith(QLatin1String("/svd_sys.sav"))) << offered.toStdString();
}

TEST_F(OpenAndNavigateTest, ACancelledOpenAtStartLeavesEverythingDisabled) {
  ScopedEnv emptyPrefix("WINEPREFIX", (root_ / "empty-prefix").string());
  WithDialog([this] { Click(QStringLiteral("Load_Button")); },
             [](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(Status(), QString());
  for (const char* name : {"Button_Next", "Button_Priv", "Save_Button", "menu_save", "full_zf",
                           "full_jn", "full_nl", "StringGrid"}) {
    EXPECT_FALSE(Enabled(QString::fromLatin1(name))) << name;
  }
  EXPECT_EQ(Rows(), QStringList({QString()}));
}

TEST_F(OpenAndNavigateTest, MenuOpenIsTheOpenButtonAndSaveFollowsTheSaveButton) {
  EXPECT_EQ(Enabled(QStringLiteral("menu_save")), Enabled(QStringLiteral("Save_Button")));
  Trigger(QStringLiteral("o1"));
  EXPECT_EQ(Status(), PositionText(1, 3));
  EXPECT_TRUE(Enabled(QStringLiteral("menu_save")));
  EXPECT_EQ(Enabled(QStringLiteral("menu_save")), Enabled(QStringLiteral("Save_Button")));

  // The bar between the menus does nothing.
  const QString status = Status();
  Trigger(QStringLiteral("N2"));
  EXPECT_EQ(Status(), status);
  EXPECT_EQ(Grid()->currentRow(), 0);
  EXPECT_TRUE(display_.shown.empty());
}

}  // namespace
}  // namespace san8::test
