// The window as it stands at start: places, kinds, states, keyboard order.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "AboutFormLayout.h"
#include "Contrast.h"
#include "KeyboardStops.h"
#include "MainFormFixture.h"
#include "MainFormLayout.h"
#include "TAbout_Form.h"

namespace san8::test {
namespace {

// The expected place of one control, with the geometry counted from the parent's corner and not
// from the window's.
struct Place {
  const char* name;
  const char* parent;  // objectName of the parent; "ClientArea" is the window below its menu bar
  QRect geometry;
};

// A selection, used for the start layout and again after resizing. The skills in GroupBox1 run row
// by row, five to a row, 48 pixels across and 24 down: jn_20 is in the fourth row and fifth
// column, so x is 8 + 4 * 48 = 200 and y is 24 + 3 * 24 = 96. The tactic lists stand three to a
// row, 80 pixels apart: zf_8 is in the third row and second column, at 40 + 80 = 120 and 24 + 2 *
// 24 = 72.
const Place kPlaces[] = {
    {"ToolBar1", "ClientArea", {0, 0, 687, 29}},
    {"Load_Button", "ToolBar1", {0, 2, 23, 22}},
    {"Save_Button", "ToolBar1", {23, 2, 23, 22}},
    {"Button_Priv", "ToolBar1", {46, 2, 23, 22}},
    {"Button_Next", "ToolBar1", {69, 2, 23, 22}},
    {"StringGrid", "ClientArea", {8, 32, 105, 353}},
    {"Label5", "ClientArea", {144, 36, 12, 12}},
    {"first_name", "ClientArea", {168, 32, 49, 20}},
    {"nick_name", "ClientArea", {344, 32, 49, 20}},
    {"GroupBox1", "ClientArea", {136, 64, 257, 129}},
    {"jn_1", "GroupBox1", {8, 24, 41, 22}},
    {"jn_7", "GroupBox1", {56, 48, 41, 22}},
    {"jn_20", "GroupBox1", {200, 96, 41, 22}},
    {"jn_21", "ClientArea", {408, 112, 41, 22}},
    {"jn_22", "ClientArea", {408, 136, 41, 22}},
    {"full_jn", "ClientArea", {240, 200, 49, 23}},
    {"ZF_Group", "ClientArea", {136, 232, 257, 153}},
    {"zf_1", "ZF_Group", {40, 24, 41, 20}},
    {"zf_8", "ZF_Group", {120, 72, 41, 20}},
    {"zf_15", "ZF_Group", {200, 120, 41, 20}},
    {"Label8", "ZF_Group", {8, 28, 24, 12}},
    {"Label22", "ZF_Group", {168, 124, 24, 12}},
    {"full_zf", "ClientArea", {240, 392, 49, 23}},
    {"GroupBox2", "ClientArea", {536, 32, 113, 121}},
    {"Label1", "GroupBox2", {16, 20, 24, 15}},
    {"Edit_wuli", "GroupBox2", {56, 16, 41, 20}},
    {"Edit_meili", "GroupBox2", {56, 88, 41, 20}},
    {"full_nl", "ClientArea", {568, 160, 49, 23}},
    {"Label24", "ClientArea", {424, 272, 240, 12}},
    {"Label26", "ClientArea", {424, 328, 168, 12}},
    {"StatusBar", "ClientArea", {0, 420, 687, 19}},
};

using MainFormLayoutTest = MainFormFixture;

TEST_F(MainFormLayoutTest, ClientAreaBelowTheMenuBarIs687By439) {
  EXPECT_EQ(form_->centralWidget()->size(), QSize(687, 439));
  // The menu bar is not part of the client area, so the whole window is taller than 439 by the
  // bar's height.
  EXPECT_EQ(form_->centralWidget()->y(), form_->menuBar()->height());
}

TEST_F(MainFormLayoutTest, EveryControlStandsWhereTheTableSays) {
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.name);
    QWidget* widget = Find(QString::fromLatin1(place.name));
    // An ASSERT and not an EXPECT, because the next lines use the pointer.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(place.parent));
    EXPECT_EQ(widget->geometry(), place.geometry);
  }
}

// The window is built from the description every window shares, with nothing left out.
TEST_F(MainFormLayoutTest, EveryDescribedControlIsBuiltWithItsParentPlaceAndCaption) {
  // Each window is paired with its own description, so a control added to either list is checked
  // here without a change to this test.
  const struct {
    QWidget* window;
    const std::vector<form::ControlEntry>* controls;
  } windows[] = {{form_.get(), &form::MainFormLayout::Controls()},
                 {about_.get(), &form::AboutFormLayout::Controls()}};
  for (const auto& window : windows) {
    for (const form::ControlEntry& described : *window.controls) {
      SCOPED_TRACE(described.objectName);
      auto* widget =
          window.window->findChild<QWidget*>(QString::fromStdString(described.objectName));
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromStdString(described.parent));
      EXPECT_EQ(widget->geometry(), QRect(described.rect.x, described.rect.y, described.rect.width,
                                          described.rect.height));
      EXPECT_EQ(widget->isEnabled(), described.enabled);
      EXPECT_EQ(widget->toolTip(), QString::fromStdString(described.toolTip));
      // Stays empty for a control that is no label, button or group box; its description must then
      // have an empty caption too. A widget matches at most one of the three casts.
      QString caption;
      if (auto* label = qobject_cast<QLabel*>(widget)) caption = label->text();
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) caption = button->text();
      if (auto* box = qobject_cast<QGroupBox*>(widget)) caption = box->title();
      EXPECT_EQ(caption, QString::fromStdString(described.caption));
    }
  }
}

TEST_F(MainFormLayoutTest, ResizingMovesOnlyTheBarsAlongTheEdges) {
  form_->resize(900, 600);
  QCoreApplication::processEvents();
  const QSize client = form_->centralWidget()->size();
  // Guards the loop below: had the resize not taken effect, the fixed controls would pass without
  // having been tested.
  ASSERT_NE(client, QSize(687, 439));
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.name);
    const QString name = QString::fromLatin1(place.name);
    const QRect now = Find(name)->geometry();
    if (name == QLatin1String("ToolBar1")) {
      // The tool bar follows the width and keeps its height of 29.
      EXPECT_EQ(now, QRect(0, 0, client.width(), 29));
    } else if (name == QLatin1String("StatusBar")) {
      // The status bar keeps its height of 19 and sticks to the bottom edge. At the start height
      // this gives 439 - 19 = 420, the y in the table.
      EXPECT_EQ(now, QRect(0, client.height() - 19, client.width(), 19));
    } else {
      EXPECT_EQ(now, place.geometry);
    }
  }
}

TEST_F(MainFormLayoutTest, CentredOnTheScreenWhenFirstShown) {
  const QRect screen = form_->screen()->availableGeometry();
  const QPoint centre = form_->frameGeometry().center();
  // The centres are whole pixels, so halving odd sizes can shift them a little; two pixels of
  // difference are accepted.
  EXPECT_LE(std::abs(centre.x() - screen.center().x()), 2);
  EXPECT_LE(std::abs(centre.y() - screen.center().y()), 2);
}

TEST_F(MainFormLayoutTest, CaptionIsTheTitleThenTwoBlanksAndACredit) {
  const QString caption = form_->windowTitle();
  // The two blanks at the end belong to the expected text. The check below that the credit does
  // not begin with a blank makes it exactly two.
  const QString title = QStringLiteral("三国志 8 中文版 --  人物编辑器 v1.0  ");
  ASSERT_TRUE(caption.startsWith(title)) << caption.toStdString();
  const QString credit = caption.mid(title.size());
  EXPECT_FALSE(credit.isEmpty());
  EXPECT_FALSE(credit.startsWith(QLatin1Char(' ')));
  EXPECT_TRUE(credit.contains(QLatin1String("MIT")));
}

TEST_F(MainFormLayoutTest, SpeedButtonsTakeNoFocusAndStartFlat) {
  const QStringList names = {"Load_Button", "Save_Button", "Button_Priv", "Button_Next"};
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    auto* button = Find<QToolButton>(name);
    ASSERT_NE(button, nullptr);
    // Without focus on a click, the caret stays in the box the user was typing in.
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(button->autoRaise());
    EXPECT_FALSE(button->isCheckable());
  }
  // The skills are toggles, flat and unchosen at start; one of them stops Tab for all.
  int stops = 0;
  // The 22 skills act as one group for the keyboard: a single button holds the Tab stop, and the
  // arrow keys move it. A second stop, or none at all, fails the count after the loop.
  for (int k = 1; k <= 22; ++k) {
    SCOPED_TRACE(k);
    auto* skill = Find<QToolButton>(QStringLiteral("jn_%1").arg(k));
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(skill->isCheckable());
    EXPECT_FALSE(skill->isChecked());
    EXPECT_TRUE(skill->autoRaise());
    // ClickFocus is a bit that StrongFocus contains as well, so this refuses both: clicking a
    // skill must not take the focus.
    EXPECT_NE(skill->focusPolicy() & Qt::ClickFocus, Qt::ClickFocus);
    if (skill->focusPolicy() == Qt::TabFocus) ++stops;
  }
  EXPECT_EQ(stops, 1);
}

TEST_F(MainFormLayoutTest, TacticListsHoldTheSevenLevelsAndStartBlank) {
  const QStringList levels = {"未", "壹", "贰", "叁", "肆", "伍", "极"};
  for (int k = 1; k <= 15; ++k) {
    SCOPED_TRACE(k);
    auto* list = Find<QComboBox>(QStringLiteral("zf_%1").arg(k));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isEditable());
    // Index -1 means that nothing is chosen, which is different from 未, the first level, at index
    // 0.
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_TRUE(list->currentText().isEmpty());
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    EXPECT_EQ(items, levels);
    // Each item of the opened list is 12 pixels high.
    list->showPopup();
    EXPECT_EQ(list->view()->sizeHintForRow(0), 12);
    // An open list would take the mouse and the keys meant for the next one, so it is closed
    // before the loop goes on.
    list->hidePopup();
  }
}

TEST_F(MainFormLayoutTest, TheListIsOneColumnOfRowsWithAPointingHand) {
  auto* grid = Find<QTableWidget>(QStringLiteral("StringGrid"));
  EXPECT_EQ(grid->columnCount(), 1);
  // One row is there even before a file is opened.
  EXPECT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->columnWidth(0), 100);
  EXPECT_EQ(grid->rowHeight(0), 18);
  EXPECT_TRUE(grid->showGrid());
  EXPECT_FALSE(grid->horizontalHeader()->isVisible());
  EXPECT_FALSE(grid->verticalHeader()->isVisible());
  EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // Either of the other two policies will do; the rows just have to stay reachable when there are
  // more than fit.
  EXPECT_NE(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // The mouse is over the viewport, so its cursor is the one the user sees.
  EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MainFormLayoutTest, StartStateOfTheControls) {
  // The names mix widgets with menu items such as o1 and restore1; Enabled() finds both kinds.
  // Before a file is opened the boxes, skills and tactics already accept input, while saving,
  // stepping, filling and the list are off.
  const struct {
    const char* name;
    bool enabled;
  } cases[] = {
      {"Load_Button", true},  {"o1", true},           {"Save_Button", false}, {"menu_save", false},
      {"Button_Priv", false}, {"Button_Next", false}, {"full_zf", false},     {"full_jn", false},
      {"full_nl", false},     {"StringGrid", false},  {"first_name", true},   {"Edit_meili", true},
      {"jn_1", true},         {"zf_1", true},         {"x1", true},           {"N81", true},
      {"restore1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Enabled(QString::fromLatin1(c.name)), c.enabled);
  }
  // The seven text boxes start blank, and so does the status line, because no character is loaded
  // yet.
  for (const char* box : {"first_name", "last_name", "nick_name", "Edit_wuli", "Edit_zhili",
                          "Edit_zhengzhi", "Edit_meili"}) {
    EXPECT_TRUE(Text(QString::fromLatin1(box)).isEmpty()) << box;
  }
  EXPECT_TRUE(Status().isEmpty());
}

TEST_F(MainFormLayoutTest, OnlyTheOpenAndSaveButtonsHaveHints) {
  for (QWidget* widget : form_->findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name == QLatin1String("Load_Button") || name == QLatin1String("Save_Button")) {
      // What the two hints say is left to the test that compares controls with their description;
      // here it matters just that they exist.
      EXPECT_FALSE(widget->toolTip().isEmpty()) << name.toStdString();
    } else if (!widget->window()->inherits("QFileDialog")) {
      // The open dialog is a child of the window, so the search reaches into it too. The hints of
      // Qt's own controls there are passed over.
      EXPECT_TRUE(widget->toolTip().isEmpty()) << name.toStdString();
    }
  }
}

TEST_F(MainFormLayoutTest, MenuHoldsItsItemsWithTheBarBetweenTheMenus) {
  const QList<QAction*> bar = form_->menuBar()->actions();
  QStringList names;
  for (QAction* action : bar) names << action->objectName();
  // N2 has its place on the bar like a menu, but it is a plain text item: it shows "|" and opens
  // nothing.
  EXPECT_EQ(names, QStringList({"N1", "edit1", "N2", "N4"}));
  QAction* n2 = Find<QAction>(QStringLiteral("N2"));
  EXPECT_EQ(n2->text(), QStringLiteral("|"));
  EXPECT_EQ(n2->menu(), nullptr);

  QStringList fileItems;
  // The first item of the bar is N1, whose place was checked above. The separator N3 counts as an
  // item here, so its position between compare1 and x1 is checked as well.
  for (QAction* action : bar.at(0)->menu()->actions()) fileItems << action->objectName();
  EXPECT_EQ(fileItems, QStringList({"o1", "menu_save", "restore1", "compare1", "N3", "x1"}));
  EXPECT_TRUE(Find<QAction>(QStringLiteral("N3"))->isSeparator());
  // Open and save have their keys, as in every editor; the others none.
  const struct {
    const char* name;
    const char* keys;
  } shortcuts[] = {{"o1", "Ctrl+O"},    {"menu_save", "Ctrl+S"},
                   {"undo1", "Ctrl+Z"}, {"redo1", "Ctrl+Y"},
                   {"restore1", ""},    {"x1", ""},
                   {"N2", ""},          {"N81", ""}};
  for (const auto& item : shortcuts) {
    // An empty string makes an empty key sequence, so the entries with "" demand that the item has
    // no shortcut.
    EXPECT_EQ(Find<QAction>(QString::fromLatin1(item.name))->shortcut(),
              QKeySequence(QString::fromLatin1(item.keys)))
        << item.name;
  }
}

TEST_F(MainFormLayoutTest, ChineseTextIn12PixelSongAndTheToolBarInTheWindowFont) {
  // The tool bar is bold in its own font, while the two buttons on it are not: they must carry a
  // font of their own and not inherit the bar's.
  const struct {
    const char* name;
    const char* family;
    int pixels;
    bool bold;
  } cases[] = {
      {"first_name", "宋体", 12, false},
      {"Edit_wuli", "宋体", 12, false},
      {"Label24", "宋体", 12, false},
      {"Label1", "宋体", 12, false},
      {"jn_1", "宋体", 12, false},
      {"jn_22", "宋体", 12, false},
      {"zf_1", "宋体", 12, false},
      {"GroupBox1", "宋体", 12, false},
      {"full_jn", "宋体", 12, false},
      {"StringGrid", "宋体", 12, false},
      {"Button_Priv", "宋体", 12, false},
      {"Button_Next", "宋体", 12, false},
      {"ToolBar1", "MS Sans Serif", 11, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QFont font = Find(QString::fromLatin1(c.name))->font();
    // font() gives the family that was asked for, not the one the machine found, so this holds
    // even where 宋体 is not installed.
    EXPECT_EQ(font.family(), QString::fromUtf8(c.family));
    // pixelSize() is -1 for a font set in points, so this also checks that the size was given in
    // pixels, which does not change with the screen's resolution.
    EXPECT_EQ(font.pixelSize(), c.pixels);
    EXPECT_EQ(font.bold(), c.bold);
  }
  // Where the Windows fonts are missing, these stand in (Qt keeps the names in lower case).
  EXPECT_EQ(QFont::substitutes(QStringLiteral("宋体")), QStringList({"simsun", "ar pl uming cn"}));
  EXPECT_EQ(QFont::substitutes(QStringLiteral("华文行楷")), QStringList({"ar pl ukai cn"}));
  // Just the number of substitutes is fixed for this font, not which one it is.
  EXPECT_EQ(QFont::substitutes(QStringLiteral("MS Sans Serif")).size(), 1);
}

TEST_F(MainFormLayoutTest, SongTextIsDrawnInBlackAndWhiteAsWindowsDrawsIt) {
  // 宋体 at 12 pixels comes from the font's own bitmaps: every pixel of the note is either
  // the background or the text colour, with no grey edges.
  auto* note = Find<QLabel>(QStringLiteral("Label24"));
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->font().styleStrategy() & QFont::NoAntialias);
  const QImage image = note->grab().toImage();
  const QRgb background = note->palette().color(QPalette::Window).rgb();
  const QRgb text = note->palette().color(QPalette::WindowText).rgb();
  int textPixels = 0;
  int otherPixels = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Setting the alpha byte makes the pixel comparable with QColor::rgb(), which is opaque:
      // 0x00112233 becomes 0xff112233.
      const QRgb pixel = image.pixel(x, y) | 0xff000000u;
      if (pixel == text)
        ++textPixels;
      else if (pixel != background)
        ++otherPixels;
    }
  }
  // Without a lower limit, a label that drew nothing would pass, since all its pixels would be
  // background.
  EXPECT_GT(textPixels, 100);
  // A blended edge pixel equals neither colour and is counted here, so a single one fails the
  // test.
  EXPECT_EQ(otherPixels, 0);
}

TEST_F(MainFormLayoutTest, ToolBarPicturesAreTransparentWhereTheyAreLightGrey) {
  for (const char* name : {"Load_Button", "Save_Button"}) {
    SCOPED_TRACE(name);
    const QIcon icon = Find<QToolButton>(QString::fromLatin1(name))->icon();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(QSize(16, 15)).toImage();
    // An icon may hand out a smaller picture than the one asked for. The exact size is needed
    // before the corner at (15, 14) is read.
    ASSERT_EQ(image.size(), QSize(16, 15));
    // Every picture has light grey corners, which must not show.
    EXPECT_EQ(qAlpha(image.pixel(0, 14)), 0);
    EXPECT_EQ(qAlpha(image.pixel(15, 14)), 0);
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
      // The comparison adds 1 for each fully opaque pixel. More than 60 of the 16 * 15 = 240 must
      // be opaque, so a picture that is transparent throughout fails.
      for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) == 255;
    }
    EXPECT_GT(opaque, 60);
  }
  // The program's icon is set on the application, not on this window.
  const QIcon program = QApplication::windowIcon();
  ASSERT_FALSE(program.isNull());
  EXPECT_EQ(program.pixmap(QSize(32, 32)).size(), QSize(32, 32));
}

// Tab walks the boxes, the skills once, the lists and the buttons in the table's order, and
// Shift+Tab walks it back; the tool bar's buttons never take the focus.
TEST_F(MainFormLayoutTest, TabWalksTheKeyboardOrderSkippingDisabledControls) {
  OpenFixture();  // enables the fill buttons and the list
  // Key focus exists only in an active window. Without one, focusWidget() would be null, and the
  // walk below uses it unchecked.
  QApplication::setActiveWindow(form_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  const std::vector<std::string> expected = test::MainWindowTabStops();
  // Notes the control that has the focus, then presses Tab once less than there are stops, so the
  // result is as long as the expected list and does not wrap round to the start.
  const auto walk = [](Qt::KeyboardModifiers modifiers) {
    std::vector<std::string> walked = {QApplication::focusWidget()->objectName().toStdString()};
    for (std::size_t i = 1; i < test::MainWindowTabStops().size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
      walked.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    return walked;
  };
  Find(QStringLiteral("first_name"))->setFocus();
  EXPECT_EQ(walk(Qt::NoModifier), expected);
  // Starts where the walk before it ended, on the last stop; the two walks must run in this order.
  EXPECT_EQ(walk(Qt::ShiftModifier), std::vector<std::string>(expected.rbegin(), expected.rend()));

  // An arrow key moves the skills' stop: Tab then comes back to the skill last on.
  Find(QStringLiteral("nick_name"))->setFocus();
  // Tab enters the skills at jn_1. With five to a row, Down leads to jn_6 and Right to jn_7.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("jn_7"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("zf_1"));
  // Going back from the lists must land on jn_7, not on the group's first skill: the stop has
  // moved along with the arrow keys.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("jn_7"));

  // Disabled ones are stepped over.
  Find(QStringLiteral("full_jn"))->setEnabled(false);
  Find(QStringLiteral("zf_1"))->setFocus();
  // Fourteen presses lead from zf_1 to zf_15. The two that follow must end on full_nl, with
  // full_jn disabled and so no longer a stop.
  for (int k = 2; k <= 15; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("full_nl"));
}

}  // namespace
// What a screen reader reads, through Qt's accessibility interface: each control's name and
// role, a box's value, and a skill's chosen state before and after Space.
TEST_F(MainFormLayoutTest, EveryControlIsNamedAndASkillSaysWhetherItIsChosen) {
  // With a file open, the boxes, the list and the status line have something to say.
  OpenFixture();
  const struct {
    const char* objectName;
    const char* name;
    // Alternatives: a control passes if its role is one of these.
    std::vector<QAccessible::Role> roles;
  } cases[] = {
      {"first_name", "姓", {QAccessible::EditableText}},
      {"last_name", "名", {QAccessible::EditableText}},
      {"nick_name", "字", {QAccessible::EditableText}},
      {"Edit_wuli", "武力", {QAccessible::EditableText}},
      {"Edit_meili", "魅力", {QAccessible::EditableText}},
      {"zf_1", "突击", {QAccessible::ComboBox}},
      {"zf_15", "攻城", {QAccessible::ComboBox}},
      {"full_jn", "全满：技能", {QAccessible::Button}},
      {"full_zf", "全满：战法", {QAccessible::Button}},
      {"full_nl", "全满：能力", {QAccessible::Button}},
      {"Load_Button", "打开文件", {QAccessible::Button}},
      {"Save_Button", "保存", {QAccessible::Button}},
      {"Button_Priv", "前一个人物", {QAccessible::Button}},
      {"Button_Next", "后一个人物", {QAccessible::Button}},
      {"StringGrid", "人物", {QAccessible::Table, QAccessible::List}},
      {"jn_1", "猛将", {QAccessible::CheckBox, QAccessible::Button}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.objectName);
    // Qt keeps and frees these interfaces itself, so the test must not delete them.
    QAccessibleInterface* read =
        QAccessible::queryAccessibleInterface(Find(QString::fromLatin1(c.objectName)));
    ASSERT_NE(read, nullptr);
    // On Linux Qt names a drop-down list by the label that labels it, and says its value.
    QString name = read->text(QAccessible::Name);
    if (read->role() == QAccessible::ComboBox) {
      // Each entry pairs an interface with its relation. The cast to QLabel picks the label beside
      // the list and passes over the group box.
      for (const auto& [label, relation] : read->relations(QAccessible::Label)) {
        // The group box labels it as well: its own label is the one said first.
        if (qobject_cast<QLabel*>(label->object()) != nullptr)
          name = label->text(QAccessible::Name);
      }
    }
    EXPECT_EQ(name, QString::fromUtf8(c.name));
    EXPECT_NE(std::find(c.roles.begin(), c.roles.end(), read->role()), c.roles.end())
        << read->role();
  }
  // The status line reads as it says.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Find(QStringLiteral("StatusBar")))
                ->text(QAccessible::Name),
            Status());
  // Two empty strings would have satisfied the comparison above, so the status line must also hold
  // some text.
  EXPECT_FALSE(Status().isEmpty());
  // A box's value is what it holds; a tactic's, the level chosen.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Find(QStringLiteral("Edit_wuli")))
                ->text(QAccessible::Value),
            Text(QStringLiteral("Edit_wuli")));
  auto* tactic = Find<QComboBox>(QStringLiteral("zf_1"));
  // The level is compared with the list's own text, so the check does not depend on which
  // character is loaded.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(tactic)->text(QAccessible::Value),
            tactic->currentText());

  // A control in an inactive window does not report itself as focused, and the loop checks that
  // state.
  QApplication::setActiveWindow(form_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  for (const char* name : {"jn_1", "jn_2"}) {
    SCOPED_TRACE(name);
    QWidget* skill = Find(QString::fromLatin1(name));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(skill);
    // state() returns a copy, so the value from before the key press stays as it was, and the
    // state is asked for anew afterwards.
    const bool before = read->state().checked;
    EXPECT_TRUE(read->state().checkable);
    // One skill at a time is a Tab stop, so the policy is set by hand here to treat both alike.
    skill->setFocusPolicy(Qt::TabFocus);
    skill->setFocus();
    QTest::keyClick(skill, Qt::Key_Space);
    // Space must flip the skill whatever its state was, and the line after checks that the focus
    // stays on it.
    EXPECT_EQ(read->state().checked, !before);
    EXPECT_TRUE(read->state().focused);
  }
}

// F10 opens the first menu, and the arrow keys go from menu to menu past the plain "|".
TEST_F(MainFormLayoutTest, F10OpensTheMenuAndTheArrowsPassTheBar) {
  QApplication::setActiveWindow(form_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  Find(QStringLiteral("first_name"))->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
  QMenuBar* bar = form_->menuBar();
  ASSERT_NE(bar->activeAction(), nullptr);
  EXPECT_EQ(bar->activeAction()->objectName(), QStringLiteral("N1"));
  // While a menu is open the keys go to it and not to the bar. Moving sideways closes one menu and
  // opens another, so the popup is asked for again before each key.
  QWidget* open = QApplication::activePopupWidget();
  ASSERT_NE(open, nullptr);
  QTest::keyClick(open, Qt::Key_Right);
  ASSERT_NE(bar->activeAction(), nullptr);
  EXPECT_EQ(bar->activeAction()->objectName(), QStringLiteral("edit1"));
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
  // One press leads from edit1 to N4, although N2 stands between them on the bar: an item without
  // a menu is no stop.
  EXPECT_EQ(bar->activeAction()->objectName(), QStringLiteral("N4"));
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Left);
  EXPECT_EQ(bar->activeAction()->objectName(), QStringLiteral("edit1"));
  // The first Escape closes the open menu, the second takes the bar out of keyboard use, so no
  // popup is left open when the test ends.
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  QTest::keyClick(bar, Qt::Key_Escape);
}

// A chosen skill stands out from an unchosen one by 3:1 or more, in the usual colours and in a
// high-contrast black scheme; there the tool bar's pictures and the About box's lines take the
// scheme's text colour, as their own would not read on black.
TEST_F(MainFormLayoutTest, ChoicesPicturesAndCreditsShowInEveryColourScheme) {
  const auto colourAt = [](QWidget* widget) {
    // Reads the fill near the left edge. On a skill of 41 by 22 pixels this is (3, 11), clear of
    // jn_1's caption: two characters of 12 pixels, centred, begin at about x = 8.
    const QColor c = widget->grab().toImage().pixelColor(3, widget->height() / 2);
    return form::Colour{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                        static_cast<std::uint8_t>(c.blue())};
  };
  // Sets both states itself, so the comparison does not depend on a loaded character and works on
  // either window.
  const auto chosenStandsOut = [&](TMainForm& window) {
    auto* chosen = window.findChild<QToolButton*>(QStringLiteral("jn_1"));
    auto* other = window.findChild<QToolButton*>(QStringLiteral("jn_2"));
    chosen->setChecked(true);
    other->setChecked(false);
    return form::Contrast::Ratio(colourAt(chosen), colourAt(other));
  };
  EXPECT_GE(chosenStandsOut(*form_), form::Contrast::kEnough);

  // The palette belongs to the whole application, so the usual one is kept here and put back at
  // the end; later tests in the same process would otherwise run in black.
  const QPalette usual = QApplication::palette();
  QPalette black = usual;
  for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
    black.setColor(role, Qt::black);
  }
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    black.setColor(role, Qt::white);
  }
  black.setColor(QPalette::Highlight, QColor(0x1A, 0xEB, 0xFF));
  black.setColor(QPalette::HighlightedText, Qt::black);
  QApplication::setPalette(black);
  {
    // A new window made after the palette change, so that its pictures and colours are built under
    // the black scheme. No file is opened in it, so it gets no code tables.
    TMainForm dark(display_, std::vector<std::filesystem::path>{}, nullptr, &question_);
    TAbout_Form about;
    dark.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dark));
    EXPECT_GE(chosenStandsOut(dark), form::Contrast::kEnough);
    // Every pixel the save picture shows is the scheme's text colour.
    const QImage save = dark.findChild<QToolButton*>(QStringLiteral("Save_Button"))
                            ->icon()
                            .pixmap(QSize(16, 15))
                            .toImage();
    int shown = 0;
    for (int y = 0; y < save.height(); ++y) {
      for (int x = 0; x < save.width(); ++x) {
        // Transparent pixels still carry a colour value, but it never shows, so it is not
        // compared.
        if (qAlpha(save.pixel(x, y)) == 0) continue;
        ++shown;
        EXPECT_EQ(QColor(save.pixel(x, y)).rgb(), QColor(Qt::white).rgb());
      }
    }
    // Makes sure the loop compared something: an empty picture would have no wrong pixel either.
    EXPECT_GT(shown, 30);
    // The blue credit lines read white; the red heading, which reads on black, stays red.
    EXPECT_EQ(
        about.findChild<QLabel*>(QStringLiteral("Label3"))->palette().color(QPalette::WindowText),
        QColor(Qt::white));
    EXPECT_EQ(
        about.findChild<QLabel*>(QStringLiteral("Label1"))->palette().color(QPalette::WindowText),
        QColor(Qt::red));
  }
  // Comes after the block, so both dark windows are gone before the colours change back.
  QApplication::setPalette(usual);
}

// A window made smaller than its client area (a large scale on a small screen) scrolls: every
// control keeps its place and size, and the status line can be scrolled to whole.
TEST_F(MainFormLayoutTest, AWindowTooSmallForTheScreenScrolls) {
  OpenFixture();
  // Smaller than the 687 by 439 client area in both directions, so both scroll bars are needed.
  form_->resize(400, 300);
  QCoreApplication::processEvents();
  // The central widget is the scroll area itself; the client area is the widget inside it, and
  // keeps its full size while the view of it shrinks.
  auto* scroller = qobject_cast<QScrollArea*>(form_->centralWidget());
  ASSERT_NE(scroller, nullptr);
  EXPECT_TRUE(scroller->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
  QWidget* client = scroller->widget();
  EXPECT_EQ(client->size(), QSize(687, 439));
  // 16 + 72 is the 88 of the table at the top: the control has not moved inside its group box.
  EXPECT_EQ(Find(QStringLiteral("Edit_meili"))->geometry(), QRect(56, 16 + 72, 41, 20));
  auto* status = Find<QStatusBar>(QStringLiteral("StatusBar"));
  EXPECT_EQ(status->width(), 687);
  scroller->ensureWidgetVisible(status, 0, 0);
  QCoreApplication::processEvents();
  // The visible part is as high as the bar itself, so no row of the status line is cut off after
  // scrolling.
  EXPECT_TRUE(status->visibleRegion().boundingRect().height() == status->height());
  EXPECT_GE(status->width(), status->fontMetrics().horizontalAdvance(Status()));
  // The menu bar's height is added because it lies outside the scrolled area. At exactly this size
  // both scroll bars must go; a window one pixel lower would need the vertical bar, which takes
  // width and can call up the horizontal one too.
  form_->resize(687, 439 + form_->menuBar()->height());
  QCoreApplication::processEvents();
  EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
}

}  // namespace san8::test
