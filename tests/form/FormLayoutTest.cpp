// The windows' description holds together: names, parents, places, menu, keyboard order.
#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScopedLanguage.h"

#include "AboutFormLayout.h"
#include "ArrowMove.h"
#include "BatchFormLayout.h"
#include "CharacterRecord.h"
#include "Contrast.h"
#include "FontChoice.h"
#include "MainFormLayout.h"
#include "RestoreFormLayout.h"
#include "TableFormLayout.h"

namespace san8::form {
namespace {

// One window's description for the checks that run over all windows. The controls are only pointed
// to, so the lists must outlive the struct.
struct Window {
  const char* name;
  const std::vector<ControlEntry>* controls;
  const char* root;  // the parent of the top controls
  // The root is not an entry in the control list, so its size has to be given separately for the
  // controls that stand directly in it.
  Rect rootRect;
};

// The lists that are returned by value are kept in statics, because the Window entries hold their
// addresses after this function returns. The restore window appears twice, with and without
// backups, as its controls differ.
std::vector<Window> Windows() {
  static const std::vector<ControlEntry> restore = RestoreFormLayout::Controls(true);
  static const std::vector<ControlEntry> restoreNone = RestoreFormLayout::Controls(false);
  static const std::vector<ControlEntry> batch = BatchFormLayout::Controls(12);
  static const std::vector<ControlEntry> roster = TableFormLayout::Controls();
  const Rect restoreRect{0, 0, RestoreFormLayout::kWidth, RestoreFormLayout::kHeight};
  return {{"restore", &restore, RestoreFormLayout::kWindowName, restoreRect},
          {"batch",
           &batch,
           BatchFormLayout::kWindowName,
           {0, 0, BatchFormLayout::kWidth, BatchFormLayout::kHeight}},
          {"roster",
           &roster,
           TableFormLayout::kWindowName,
           {0, 0, TableFormLayout::kWidth, TableFormLayout::kHeight}},
          {"restore, no backups", &restoreNone, RestoreFormLayout::kWindowName, restoreRect},
          {"main",
           &MainFormLayout::Controls(),
           MainFormLayout::kClientArea,
           {0, 0, MainFormLayout::kClientWidth, MainFormLayout::kClientHeight}},
          {"about",
           &AboutFormLayout::Controls(),
           AboutFormLayout::kWindowName,
           {0, 0, AboutFormLayout::kWidth, AboutFormLayout::kHeight}}};
}

// A child's place is relative to its parent's corner, so only the parent's width and height
// matter, not its x and y. Touching the edge is allowed: x 56 with width 41 fits a parent 97 wide,
// but not one 96 wide. A child with no width or height fails.
bool Inside(const Rect& child, const Rect& parent) {
  return child.x >= 0 && child.y >= 0 && child.width > 0 && child.height > 0 &&
         child.x + child.width <= parent.width && child.y + child.height <= parent.height;
}

// Walks each list in order, as a window would be built from it: a parent has to exist before
// something can be placed in it.
TEST(FormLayoutTest, EveryControlHasOneNameAndStandsInsideAParentDescribedBeforeIt) {
  for (const Window& window : Windows()) {
    SCOPED_TRACE(window.name);
    // The root counts as seen from the start, so controls directly in the window pass the parent
    // check.
    std::set<std::string> seen = {window.root};
    for (const ControlEntry& control : *window.controls) {
      SCOPED_TRACE(control.objectName);
      EXPECT_FALSE(control.objectName.empty());
      EXPECT_TRUE(seen.insert(control.objectName).second) << "named twice";
      // Stops the test here, because with an unknown parent the place would be measured against
      // the root and give a misleading second failure.
      ASSERT_TRUE(seen.count(control.parent)) << "parent " << control.parent;
      // Stays the root's rectangle unless a control bears the parent's name.
      Rect parent = window.rootRect;
      for (const ControlEntry& other : *window.controls) {
        if (other.objectName == control.parent) parent = other.rect;
      }
      EXPECT_TRUE(Inside(control.rect, parent));
    }
  }
}

// Checks first the fields each kind relies on, then that exactly the kinds that act carry a
// command. The switch has no default, so a new kind needs a case of its own to be checked.
TEST(FormLayoutTest, EachKindCarriesWhatItsControlNeeds) {
  for (const Window& window : Windows()) {
    SCOPED_TRACE(window.name);
    for (const ControlEntry& control : *window.controls) {
      SCOPED_TRACE(control.objectName);
      switch (control.kind) {
        case ControlKind::Label:
        case ControlKind::CreditLabel:
        case ControlKind::GroupBox:
        case ControlKind::TextButton:
        case ControlKind::SkillButton:
        case ControlKind::FillButton:
        case ControlKind::OkButton:
        case ControlKind::CancelButton:
          EXPECT_FALSE(control.caption.empty());
          break;
        case ControlKind::ChoiceList:
          EXPECT_GE(control.items.size(), 2u);
          EXPECT_GT(control.itemHeight, 0);
          break;
        case ControlKind::CheckList:
          // Its items may be the dialog's to fill.
          EXPECT_GT(control.itemHeight, 0);
          break;
        case ControlKind::Table:
        case ControlKind::ReportList:
          EXPECT_GE(control.items.size(), 2u);
          EXPECT_GT(control.columnWidth, 0);
          // Strictly narrower than the table, so there is room left for a column beside the first.
          EXPECT_LT(control.columnWidth, control.rect.width);
          break;
        case ControlKind::NameEdit:
          EXPECT_GT(control.maxBytes, 0);
          break;
        case ControlKind::AbilityEdit:
          EXPECT_GT(control.maxCharacters, 0);
          break;
        case ControlKind::PictureButton:
          EXPECT_FALSE(control.picture.empty());
          EXPECT_GT(control.pictureWidth, 0);
          // The picture may fill the button's height but not exceed it.
          EXPECT_LE(control.pictureHeight, control.rect.height);
          break;
        case ControlKind::TacticList:
          // One item more than the highest level, because the levels start at 0: a highest level
          // of 3 would need four items.
          EXPECT_EQ(control.items.size(), record::kTacticLevelMax + 1u);
          EXPECT_GT(control.itemHeight, 0);
          break;
        case ControlKind::StringGrid:
          EXPECT_GT(control.itemHeight, 0);
          EXPECT_GT(control.columnWidth, 0);
          // Unlike a table, the grid may have a column as wide as itself.
          EXPECT_LE(control.columnWidth, control.rect.width);
          break;
        case ControlKind::ToolBar:
        case ControlKind::StatusBar:
          break;
      }
      // Buttons, and the list whose rows are chosen, run a command; nothing else does. A
      // dialog's OK and Cancel may run one, or only end the dialog.
      if (control.kind == ControlKind::OkButton || control.kind == ControlKind::CancelButton) {
        continue;
      }
      // A dialog's own buttons (全选) work the dialog alone.
      const bool inDialog = std::any_of(
          window.controls->begin(), window.controls->end(),
          [](const ControlEntry& other) { return other.kind == ControlKind::OkButton; });
      if (inDialog && control.kind == ControlKind::FillButton) continue;
      const bool worked =
          control.kind == ControlKind::TextButton || control.kind == ControlKind::PictureButton ||
          control.kind == ControlKind::SkillButton || control.kind == ControlKind::FillButton ||
          control.kind == ControlKind::StringGrid;
      // Works in both directions: a button without a command fails, and so does a label or a box
      // that has one.
      EXPECT_EQ(worked, control.command != Command::None);
    }
  }
}

// The indexes are unique, as many as expected, and run from 0 to the count less one, so none can
// be missing. For the three name boxes that leaves only 0, 1 and 2.
TEST(FormLayoutTest, EveryValueHasItsControlOnce) {
  const struct {
    ControlKind kind;
    std::size_t count;
  } cases[] = {{ControlKind::NameEdit, 3},
               {ControlKind::AbilityEdit, record::kAbilityCount},
               {ControlKind::SkillButton, record::kSkillCount},
               {ControlKind::TacticList, record::kTacticCount}};
  for (const auto& c : cases) {
    std::set<int> indexes;
    for (const ControlEntry& control : MainFormLayout::Controls()) {
      if (control.kind == c.kind) {
        EXPECT_TRUE(indexes.insert(control.index).second);
      }
    }
    EXPECT_EQ(indexes.size(), c.count);
    // The size check above does not stop the test, and reading the first or last element of an
    // empty set is undefined.
    if (!indexes.empty()) {
      EXPECT_EQ(*indexes.begin(), 0);
      EXPECT_EQ(*indexes.rbegin(), static_cast<int>(c.count) - 1);
    }
  }
}

TEST(FormLayoutTest, TheBarsSpanTheClientAreaAlongItsEdges) {
  const ControlEntry* toolBar = MainFormLayout::Find("ToolBar1");
  const ControlEntry* statusBar = MainFormLayout::Find("StatusBar");
  ASSERT_NE(toolBar, nullptr);
  ASSERT_NE(statusBar, nullptr);
  EXPECT_EQ(toolBar->kind, ControlKind::ToolBar);
  EXPECT_EQ(toolBar->rect,
            (Rect{0, 0, MainFormLayout::kClientWidth, MainFormLayout::kToolBarHeight}));
  EXPECT_EQ(statusBar->kind, ControlKind::StatusBar);
  // The bar's bottom edge must meet the client area's bottom exactly, so changing one height means
  // moving the bar too.
  EXPECT_EQ(statusBar->rect.y + statusBar->rect.height, MainFormLayout::kClientHeight);
  EXPECT_EQ(statusBar->rect.height, MainFormLayout::kStatusBarHeight);
}

TEST(FormLayoutTest, PlacesInTheClientAreaAddTheGroupBoxes) {
  // The place in the group box and the box's own corner are added, here to 192 and 112, while the
  // size stays as it is. An unknown name gives an empty rectangle rather than an error.
  EXPECT_EQ(MainFormLayout::InClientArea("jn_7"), (Rect{136 + 56, 64 + 48, 41, 22}));
  EXPECT_EQ(MainFormLayout::InClientArea("Edit_meili"), (Rect{536 + 56, 32 + 88, 41, 20}));
  // The same y as jn_7, so this button stands in line with the second row of skills.
  EXPECT_EQ(MainFormLayout::InClientArea("jn_21"), (Rect{408, 112, 41, 22}));
  EXPECT_EQ(MainFormLayout::InClientArea("no_such_control"), Rect{});
}

// Checks both directions: what is in the order must take the focus, and the boxes, lists and
// skills must all be in it.
TEST(FormLayoutTest, TabWalksFocusableControlsOnlyEachOnce) {
  std::set<std::string> walked;
  for (const std::string& name : MainFormLayout::TabOrder()) {
    SCOPED_TRACE(name);
    const ControlEntry* control = MainFormLayout::Find(name);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(walked.insert(name).second);
    const ControlKind kind = control->kind;
    // Picture buttons, labels and bars are not in this list, so adding one to the tab order fails
    // here.
    EXPECT_TRUE(kind == ControlKind::NameEdit || kind == ControlKind::AbilityEdit ||
                kind == ControlKind::TacticList || kind == ControlKind::FillButton ||
                kind == ControlKind::StringGrid || kind == ControlKind::SkillButton);
  }
  // Every box, list and skill is reached; the skills stand together, after the names.
  const auto& order = MainFormLayout::TabOrder();
  const auto firstSkill = std::find(order.begin(), order.end(), "jn_1");
  // The three name boxes take places 0 to 2. This must stop the test on failure, since the loop
  // below reads on from this point without a check of its own.
  ASSERT_EQ(firstSkill - order.begin(), 3);
  for (int k = 0; k < static_cast<int>(record::kSkillCount); ++k) {
    // Object names count from 1 while k counts from 0, so k = 0 expects jn_1.
    EXPECT_EQ(firstSkill[k], "jn_" + std::to_string(k + 1));
  }
  for (const ControlEntry& control : MainFormLayout::Controls()) {
    if (control.kind == ControlKind::NameEdit || control.kind == ControlKind::AbilityEdit ||
        control.kind == ControlKind::TacticList || control.kind == ControlKind::SkillButton) {
      EXPECT_TRUE(walked.count(control.objectName)) << control.objectName;
    }
  }
}

// What a screen reader says for each control a player works: its own name, in the language of
// the run, never one shared with another control.
TEST(FormLayoutTest, EveryWorkedControlHasANameOfItsOwn) {
  const struct {
    const char* objectName;
    const char* simplified;
    const char* traditional;
  } cases[] = {
      {"first_name", "姓", "姓"},
      {"nick_name", "字", "字"},
      {"Edit_wuli", "武力", "武力"},
      {"Edit_meili", "魅力", "魅力"},
      {"zf_1", "突击", "突擊"},
      {"full_jn", "全满：技能", "全滿：技能"},
      {"full_zf", "全满：战法", "全滿：戰法"},
      {"full_nl", "全满：能力", "全滿：能力"},
      {"Load_Button", "打开文件", "開啟檔案"},
      {"Save_Button", "保存", "儲存"},
      {"Button_Priv", "前一个人物", "前一個人物"},
      {"Button_Next", "后一个人物", "後一個人物"},
      {"StringGrid", "人物", "人物"},
      {"jn_1", "猛将", "猛將"},
  };
  for (const bool traditional : {false, true}) {
    // Must be set before the controls are looked up, because the names compared below depend on
    // the language in force.
    test::ScopedLanguage language(traditional ? Language::Traditional : Language::Simplified);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.objectName);
      const ControlEntry* control = MainFormLayout::Find(c.objectName);
      ASSERT_NE(control, nullptr);
      // A control without a spoken name of its own is read by its caption, so either may supply
      // the expected text.
      const std::string spoken =
          control->accessibleName.empty() ? control->caption : control->accessibleName;
      EXPECT_EQ(spoken, traditional ? c.traditional : c.simplified);
    }
    // Started afresh for each language, since a name such as 姓 is the same in both and must clash
    // only within one.
    std::set<std::string> names;
    for (const ControlEntry& control : MainFormLayout::Controls()) {
      // Labels, group boxes and bars are not worked by the player, so they may share a name with
      // the control they describe.
      if (control.kind == ControlKind::Label || control.kind == ControlKind::GroupBox ||
          control.kind == ControlKind::ToolBar || control.kind == ControlKind::StatusBar) {
        continue;
      }
      const std::string spoken =
          control.accessibleName.empty() ? control.caption : control.accessibleName;
      EXPECT_FALSE(spoken.empty()) << control.objectName;
      EXPECT_TRUE(names.insert(spoken).second) << control.objectName << " " << spoken;
    }
  }
}

// The arrow keys among the skills follow the grid on screen; jn_21 and jn_22 stand right of
// the second and third rows.
TEST(FormLayoutTest, ArrowKeysMoveAmongTheSkillsAsTheyStand) {
  const struct {
    const char* from;
    Arrow arrow;
    const char* to;
  } cases[] = {
      {"jn_1", Arrow::Right, "jn_2"},   {"jn_2", Arrow::Left, "jn_1"},
      {"jn_1", Arrow::Down, "jn_6"},    {"jn_6", Arrow::Up, "jn_1"},
      {"jn_1", Arrow::Up, "jn_1"},      {"jn_1", Arrow::Left, "jn_1"},
      {"jn_5", Arrow::Right, "jn_6"},   {"jn_6", Arrow::Left, "jn_5"},
      {"jn_10", Arrow::Right, "jn_21"}, {"jn_21", Arrow::Left, "jn_10"},
      {"jn_21", Arrow::Down, "jn_22"},  {"jn_22", Arrow::Up, "jn_21"},
      {"jn_15", Arrow::Right, "jn_22"}, {"jn_22", Arrow::Right, "jn_16"},
      {"jn_21", Arrow::Right, "jn_11"}, {"jn_11", Arrow::Left, "jn_21"},
      {"jn_20", Arrow::Right, "jn_20"}, {"jn_18", Arrow::Down, "jn_18"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    const ControlEntry* to = ArrowMove::Target(MainFormLayout::Controls(), c.from, c.arrow);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(to->objectName, c.to);
  }
  // An unknown starting name gives null, which differs from staying put, where the control itself
  // is returned.
  EXPECT_EQ(ArrowMove::Target(MainFormLayout::Controls(), "no_such", Arrow::Up), nullptr);
  // Right alone visits every skill once.
  std::set<std::string> visited;
  std::string at = "jn_1";
  // The walk runs jn_1 to jn_10, jn_21, jn_11 to jn_15, jn_22, then jn_16 to jn_20. From jn_20
  // Right stays there, so the next insert fails and ends the loop; the 40 is only an upper limit.
  for (int i = 0; i < 40 && visited.insert(at).second; ++i) {
    at = ArrowMove::Target(MainFormLayout::Controls(), at, Arrow::Right)->objectName;
  }
  EXPECT_EQ(visited.size(), record::kSkillCount);
}

// Goes through the menu in order and collects the menus as they come, so a menu has to be listed
// before the items that name it.
TEST(FormLayoutTest, MenuItemsStandInMenusWithOneKeyEach) {
  std::set<std::string> names;
  std::set<std::string> menus;
  for (const MenuEntry& item : MainFormLayout::Menu()) {
    SCOPED_TRACE(item.objectName);
    EXPECT_TRUE(names.insert(item.objectName).second);
    // Both kinds stand on the bar itself and so have no menu above them.
    const bool onBar = item.kind == MenuEntry::Kind::Menu || item.kind == MenuEntry::Kind::BarItem;
    if (onBar) {
      EXPECT_TRUE(item.menu.empty());
    } else {
      EXPECT_TRUE(menus.count(item.menu)) << item.menu;
    }
    if (item.kind == MenuEntry::Kind::Menu) menus.insert(item.objectName);
    if (item.kind == MenuEntry::Kind::Menu || item.kind == MenuEntry::Kind::Item) {
      // One "&" before the key letter.
      const std::size_t amp = item.caption.find('&');
      ASSERT_NE(amp, std::string::npos);
      EXPECT_EQ(item.caption.find('&', amp + 1), std::string::npos);
      // The cast is needed because captions hold UTF-8, whose bytes can be negative as plain char,
      // and isalpha is undefined for those. An "&" at the very end also fails, as the character
      // after it is the terminating zero.
      EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(item.caption[amp + 1])));
    }
    // Only a plain item runs a command; menus, bar items and the remaining kinds must have none.
    EXPECT_EQ(item.kind == MenuEntry::Kind::Item, item.command != Command::None);
  }
}

// Compares the complete list in order, so any item added to this menu or moved within it has to be
// changed here too.
TEST(FormLayoutTest, RestoringABackupFollowsSavingInTheFileMenu) {
  const std::vector<MenuEntry>& menu = MainFormLayout::Menu();
  std::vector<std::string> file;
  for (const MenuEntry& item : menu) {
    if (item.menu == "N1") file.push_back(item.objectName);
  }
  EXPECT_EQ(file,
            (std::vector<std::string>{"o1", "menu_save", "restore1", "compare1", "N3", "x1"}));
}

TEST(FormLayoutTest, TheDialogOffersTheGameFileThenEveryFile) {
  const std::vector<FileFilter>& filters = MainFormLayout::FileFilters();
  // The size is asserted first because both entries are read by index below.
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].Text(), "三国志8 -  人物数据文件 (svd_sys.sav)");
  EXPECT_EQ(filters[0].pattern, MainFormLayout::kOfferedFile);
  EXPECT_EQ(filters[1].Text(), "所有文件 (*.*)");
}

TEST(FormLayoutTest, FontsAreTheWindowsOwn) {
  // Windows in another language knows a Chinese font only by its English name, and picks
  // one with Chinese characters only when the character set is asked for.
  const struct {
    FontRole role;
    const char* family;
    int pixels;
    bool bold;
    bool underline;
    const char* windowsFamily;
    CharacterSet set;
  } cases[] = {
      {FontRole::Song12, "宋体", 12, false, false, "SimSun", CharacterSet::ChineseSimplified},
      {FontRole::Song12Underlined, "宋体", 12, false, true, "SimSun",
       CharacterSet::ChineseSimplified},
      {FontRole::WindowFont, "MS Sans Serif", 11, true, false, "MS Sans Serif",
       CharacterSet::Default},
      {FontRole::StatusBar, "", 0, false, false, "", CharacterSet::Default},
      {FontRole::AboutForm, "MS Sans Serif", 11, false, false, "MS Sans Serif",
       CharacterSet::Default},
      {FontRole::AboutHeading, "华文行楷", 21, false, false, "STXingkai",
       CharacterSet::ChineseSimplified}};
  for (const auto& c : cases) {
    const FontChoice font = FontChoice::Of(c.role);
    EXPECT_EQ(font.family, c.family);
    EXPECT_EQ(font.pixels, c.pixels);
    EXPECT_EQ(font.bold, c.bold);
    EXPECT_EQ(font.underline, c.underline);
    // The English name is looked up from the Chinese one, as from 宋体 to SimSun, while a name that
    // is already English comes back unchanged.
    EXPECT_EQ(font.WindowsFamily(), c.windowsFamily);
    EXPECT_EQ(font.characterSet, c.set);
    // A Chinese font has stand-ins of its own set, asked for by their English names.
    const std::vector<std::string> standIns = FontChoice::StandIns(font.characterSet);
    EXPECT_EQ(standIns.empty(), font.characterSet == CharacterSet::Default);
    for (const std::string& name : standIns) {
      EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char ch) {
        // Without the cast a UTF-8 byte such as 0xE5 would be negative where char is signed, and
        // would pass as less than 0x80.
        return static_cast<unsigned char>(ch) < 0x80;
      })) << name;
    }
  }
}

}  // namespace
}  // namespace san8::form

namespace san8::form {
namespace {

// The comparisons are strict, so rectangles that merely touch are apart: one from 0 with width 10
// and one starting at 10 do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Takes each pair once. The rectangles are compared as they stand, so the list must hold controls
// of one common parent; a group box and its own contents would be measured from different corners.
void ExpectApart(const std::vector<ControlEntry>& controls) {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(Overlap(controls[i].rect, controls[j].rect))
          << controls[i].objectName << " and " << controls[j].objectName;
    }
  }
}

TEST(FormLayoutTest, TheDialogsControlsStandApart) {
  for (const bool any : {true, false}) {
    SCOPED_TRACE(any ? "backups" : "none");
    const std::vector<ControlEntry> controls = RestoreFormLayout::Controls(any);
    ExpectApart(controls);
    const bool none = std::any_of(controls.begin(), controls.end(), [](const ControlEntry& c) {
      return c.objectName == "NoBackups";
    });
    // The notice must be there exactly when there are no backups, neither missing then nor left
    // over beside a filled list.
    EXPECT_EQ(none, !any);
  }
  SCOPED_TRACE("批量修改");
  ExpectApart(BatchFormLayout::Controls(128));
}

}  // namespace
// The contrast the windows judge their colours by, on the cases the colour schemes give: the
// save picture's navy and the About box's blue on a high-contrast black face do not read; red
// on black, and the blue on the usual grey, do.
TEST(FormLayoutTest, ContrastIsMeasuredAsTheEyeSeesIt) {
  // The expected ratios follow from relative luminance with 0.05 added to each side: white on
  // black is 1.05 / 0.05 = 21, and pure blue on black is (0.0722 + 0.05) / 0.05 = 2.44.
  const Colour black{0, 0, 0}, white{255, 255, 255}, grey{0xF0, 0xF0, 0xF0};
  const struct {
    Colour one, other;
    double ratio;
    bool reads;
  } cases[] = {
      {black, white, 21.0, true},         {white, white, 1.0, false},
      {{0, 0, 0x80}, black, 1.31, false}, {{0, 0, 255}, black, 2.44, false},
      {{255, 0, 0}, black, 5.25, true},   {{0, 0, 255}, grey, 7.54, true},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Contrast::Ratio(c.one, c.other), c.ratio, 0.05);
    // Swapping text and background must give the same ratio, so callers need not care which colour
    // comes first.
    EXPECT_NEAR(Contrast::Ratio(c.other, c.one), c.ratio, 0.05);
    // The cases place the limit for readable somewhere above 2.44 and no higher than 5.25.
    EXPECT_EQ(Contrast::Reads(c.one, c.other), c.reads);
  }
  EXPECT_TRUE(Contrast::Dark(black));
  // Together with the middle grey below, this fixes the limit for dark between 0x30 and 0x80; a
  // grey of 0x80 already counts as light.
  EXPECT_TRUE(Contrast::Dark({0x30, 0x30, 0x30}));
  EXPECT_FALSE(Contrast::Dark(grey));
  EXPECT_FALSE(Contrast::Dark({0x80, 0x80, 0x80}));
}

}  // namespace san8::form
