/*
 * Describes the main window as data: its controls, menu, Tab order and file types, with no window
 * made here. The Build functions each make one list, and the public methods hand those lists out
 * by reference. What holds translated text goes through PerLanguage, while the Tab order holds
 * names alone and is built once. Names tie it all together: a control names its parent, the Tab
 * order names controls, and Find() and InClientArea() look them up, so renaming a control means
 * changing each place that uses the name.
 */
#include "MainFormLayout.h"

#include <string>

#include "Captions.h"
#include "CharacterRecord.h"
#include "PerLanguage.h"
#include "Texts.h"

namespace san8::form {

namespace {

constexpr const char* kClient = MainFormLayout::kClientArea;
constexpr int kAbilityCharacters = 3;
constexpr int kTacticItemHeight = 12;
constexpr int kListRowHeight = 18;
constexpr int kListColumnWidth = 100;

std::string T(TextId id) { return std::string(Tr(id)); }
// The text `i` places after `first` in a run of captions, counted from 0.
std::string T(TextId first, std::size_t i) { return T(captions::Nth(first, i)); }

ControlEntry Label(const char* name, const std::string& parent, std::string caption, Rect rect) {
  return {.kind = ControlKind::Label,
          .objectName = name,
          .parent = parent,
          .rect = rect,
          .caption = caption};
}

// The caption is the same on all of these buttons, so `spoken` is what tells them apart for a
// screen reader. The parent is the client area even though each belongs to a group box, so `rect`
// is not relative to that box. They start disabled.
ControlEntry FillButton(const char* name, TextId spoken, Command command, Rect rect) {
  return {.kind = ControlKind::FillButton,
          .objectName = name,
          .parent = kClient,
          .rect = rect,
          .caption = T(TextId::FillButton),
          .accessibleName = T(spoken),
          .command = command,
          .enabled = false};
}

ControlEntry GroupBox(const char* name, std::string caption, Rect rect) {
  return {.kind = ControlKind::GroupBox,
          .objectName = name,
          .parent = kClient,
          .rect = rect,
          .caption = caption};
}

// A parent is added before the controls that stand in it, so a window that creates them in list
// order already has the parent when a child asks for it. Coordinates are relative to that parent:
// moving a box moves its contents, but not the fill button below it.
std::vector<ControlEntry> BuildControls() {
  std::vector<ControlEntry> controls;
  auto add = [&controls](ControlEntry described) { controls.push_back(std::move(described)); };

  add({.kind = ControlKind::ToolBar,
       .objectName = "ToolBar1",
       .parent = kClient,
       .rect = {0, 0, MainFormLayout::kClientWidth, MainFormLayout::kToolBarHeight},
       .font = FontRole::WindowFont});
  // The tool bar's buttons are placed, not laid out.
  add({.kind = ControlKind::PictureButton,
       .objectName = "Load_Button",
       .parent = "ToolBar1",
       .rect = {0, 2, 23, 22},
       .font = FontRole::WindowFont,
       .toolTip = T(TextId::LoadButtonTip),
       .accessibleName = T(TextId::OpenButtonName),
       .command = Command::Open,
       .picture = "open",
       .pictureWidth = 16,
       .pictureHeight = 15});
  // The four buttons are 23 wide and stand edge to edge at 0, 23, 46 and 69; changing one width
  // means moving those after it. Only opening is enabled at start, as the others need characters
  // to work on.
  add({.kind = ControlKind::PictureButton,
       .objectName = "Save_Button",
       .parent = "ToolBar1",
       .rect = {23, 2, 23, 22},
       .font = FontRole::WindowFont,
       .toolTip = T(TextId::SaveButtonTip),
       .accessibleName = T(TextId::SaveButtonName),
       .command = Command::Save,
       .enabled = false,
       .picture = "save",
       .pictureWidth = 16,
       .pictureHeight = 15});
  add({.kind = ControlKind::TextButton,
       .objectName = "Button_Priv",
       .parent = "ToolBar1",
       .rect = {46, 2, 23, 22},
       .caption = T(TextId::PreviousButton),
       .accessibleName = T(TextId::PreviousButtonName),
       .command = Command::Previous,
       .enabled = false});
  add({.kind = ControlKind::TextButton,
       .objectName = "Button_Next",
       .parent = "ToolBar1",
       .rect = {69, 2, 23, 22},
       .caption = T(TextId::NextButton),
       .accessibleName = T(TextId::NextButtonName),
       .command = Command::Next,
       .enabled = false});
  // Its top is taken from the client height, so it stays on the bottom edge if that height
  // changes; the controls above have fixed positions and do not follow.
  add({.kind = ControlKind::StatusBar,
       .objectName = "StatusBar",
       .parent = kClient,
       .rect = {0, MainFormLayout::kClientHeight - MainFormLayout::kStatusBarHeight,
                MainFormLayout::kClientWidth, MainFormLayout::kStatusBarHeight},
       .font = FontRole::StatusBar});

  // Runs from 32 to 385, the same bottom edge as the tactics box (232 + 153).
  add({.kind = ControlKind::StringGrid,
       .objectName = "StringGrid",
       .parent = kClient,
       .rect = {8, 32, 105, 353},
       .accessibleName = T(TextId::ListName),
       .command = Command::ChooseListed,
       .enabled = false,
       .itemHeight = kListRowHeight,
       .columnWidth = kListColumnWidth});

  // Each name label stands 24 to the left of its box and 4 lower, which centres 12-pixel text on a
  // 20-pixel box. The boxes are placed in the loop below with the same step of 88, so the two must
  // be moved together.
  add(Label("Label5", kClient, T(captions::kNamesFirst, 0), {144, 36, 12, 12}));
  add(Label("Label6", kClient, T(captions::kNamesFirst, 1), {232, 36, 12, 12}));
  add(Label("Label7", kClient, T(captions::kNamesFirst, 2), {320, 36, 12, 12}));
  add(Label("Label23", kClient, T(TextId::NotesHeading), {424, 248, 36, 12}));
  add(Label("Label24", kClient, T(TextId::NamesNoteLine1), {424, 272, 240, 12}));
  add(Label("Label25", kClient, T(TextId::NamesNoteLine2), {424, 288, 180, 12}));
  add(Label("Label26", kClient, T(TextId::SkillsNote), {424, 328, 168, 12}));

  // In the order of the name captions: the position here becomes the control's `index`.
  const char* const nameBoxes[] = {"first_name", "last_name", "nick_name"};
  for (int i = 0; i < 3; ++i) {
    add({.kind = ControlKind::NameEdit,
         .objectName = nameBoxes[i],
         .parent = kClient,
         .rect = {168 + 88 * i, 32, 49, 20},
         .accessibleName = T(captions::kNamesFirst, static_cast<std::size_t>(i)),
         .index = i,
         .maxBytes = record::kMaxNameBytes});
  }

  add(GroupBox("GroupBox1", T(TextId::SkillsBox), {136, 64, 257, 129}));
  // Counts from 1 because the object names do ("jn_1"), while captions and `index` count from 0,
  // hence each k - 1.
  for (int k = 1; k <= static_cast<int>(record::kSkillCount); ++k) {
    // Twenty on a five-column grid in the box, the last two on the window beside it.
    const bool inBox = k <= 20;
    // For k = 8 the column is 7 % 5 = 2 and the row 7 / 5 = 1, giving 104, 48 in the box. Numbers
    // 21 and 22 get client coordinates 112 and 136, level with the box's second and third rows (64
    // + 48 and 64 + 72). Parent and rect must switch on the same test, or a button lands in the
    // wrong place.
    add({.kind = ControlKind::SkillButton,
         .objectName = "jn_" + std::to_string(k),
         .parent = inBox ? "GroupBox1" : kClient,
         .rect = inBox ? Rect{8 + 48 * ((k - 1) % 5), 24 + 24 * ((k - 1) / 5), 41, 22}
                       : Rect{408, 112 + 24 * (k - 21), 41, 22},
         .caption = T(captions::kSkillsFirst, static_cast<std::size_t>(k - 1)),
         .command = Command::ToggleSkill,
         .index = k - 1});
  }
  // Centred under its box and 7 below it: the box spans 136 to 393 and ends at 193, the button
  // spans 240 to 289 and starts at 200. The other two fill buttons keep the same rule.
  add(FillButton("full_jn", TextId::FillSkillsName, Command::FillSkills, {240, 200, 49, 23}));

  add(GroupBox("ZF_Group", T(TextId::TacticsBox), {136, 232, 257, 153}));
  // Level 0 is included, so an item's position is the level. Each tactic's list gets its own copy.
  std::vector<std::string> levels;
  for (std::size_t i = 0; i <= record::kTacticLevelMax; ++i)
    levels.push_back(T(captions::kLevelsFirst, i));
  for (int k = 1; k <= static_cast<int>(record::kTacticCount); ++k) {
    const int column = (k - 1) % 3;
    const int row = (k - 1) / 3;
    // Label5 to Label7 are the names' labels, so these go on from Label8; Label23 is the notes
    // heading, which leaves room for fifteen before two controls share a name. The temporary
    // string behind c_str() lives until the whole call ends, and Label has copied it by then.
    add(Label(("Label" + std::to_string(k + 7)).c_str(), "ZF_Group",
              T(captions::kTacticsFirst, static_cast<std::size_t>(k - 1)),
              {8 + 80 * column, 28 + 24 * row, 24, 12}));
    // Three to a row: k = 5 is column 1, row 1, so its label is at 88, 52 and its list at 120, 48
    // in the box.
    add({.kind = ControlKind::TacticList,
         .objectName = "zf_" + std::to_string(k),
         .parent = "ZF_Group",
         .rect = {40 + 80 * column, 24 + 24 * row, 41, 20},
         .accessibleName = T(captions::kTacticsFirst, static_cast<std::size_t>(k - 1)),
         .index = k - 1,
         .items = levels,
         .itemHeight = kTacticItemHeight});
  }
  add(FillButton("full_zf", TextId::FillTacticsName, Command::FillTactics, {240, 392, 49, 23}));

  add(GroupBox("GroupBox2", T(TextId::AbilitiesBox), {536, 32, 113, 121}));
  // The loop below runs to kAbilityCount and reads this array by position, so it needs a name for
  // each ability, in the order of the captions.
  const char* const abilityBoxes[] = {"Edit_wuli", "Edit_zhili", "Edit_zhengzhi", "Edit_meili"};
  for (int i = 0; i < static_cast<int>(record::kAbilityCount); ++i) {
    add(Label(("Label" + std::to_string(i + 1)).c_str(), "GroupBox2",
              T(captions::kAbilitiesFirst, static_cast<std::size_t>(i)),
              {16, 20 + 24 * i, 24, 15}));
    // In the box, ability 2 stands at 56, 64; with the box at 536, 32 that is 592, 96 in the
    // client area.
    add({.kind = ControlKind::AbilityEdit,
         .objectName = abilityBoxes[i],
         .parent = "GroupBox2",
         .rect = {56, 16 + 24 * i, 41, 20},
         .accessibleName = T(captions::kAbilitiesFirst, static_cast<std::size_t>(i)),
         .index = i,
         .maxCharacters = kAbilityCharacters});
  }
  add(FillButton("full_nl", TextId::FillAbilitiesName, Command::FillAbilities, {568, 160, 49, 23}));
  return controls;
}

// Each entry gives its kind, name, caption, the name of the menu it hangs in (empty on the bar
// itself), command and whether it starts enabled, then its shortcuts if it has some. A menu comes
// before its own items. The items that start enabled are open, exit, language and about, which
// need no file.
std::vector<MenuEntry> BuildMenu() {
  using Kind = MenuEntry::Kind;
  return {
      {Kind::Menu, "N1", T(TextId::FileMenu), "", Command::None, true},
      {Kind::Item, "o1", T(TextId::OpenItem), "N1", Command::Open, true, "Ctrl+O"},
      {Kind::Item, "menu_save", T(TextId::SaveItem), "N1", Command::Save, false, "Ctrl+S"},
      // The backups are those of the open file; enabled with any file open, whatever it lists.
      {Kind::Item, "restore1", T(TextId::RestoreItem), "N1", Command::Restore, false},
      // Another file beside the open one: enabled with a file open for writing.
      {Kind::Item, "compare1", T(TextId::CompareItem), "N1", Command::Compare, false},
      {Kind::Separator, "N3", "", "N1", Command::None, true},
      {Kind::Item, "x1", T(TextId::ExitItem), "N1", Command::Exit, true},
      // Enabled while the open file has a change of this run to undo, or to do again.
      {Kind::Menu, "edit1", T(TextId::EditMenu), "", Command::None, true},
      {Kind::Item, "undo1", T(TextId::UndoItem), "edit1", Command::Undo, false, "Ctrl+Z"},
      {Kind::Item, "redo1", T(TextId::RedoItem), "edit1", Command::Redo, false, "Ctrl+Y",
       "Ctrl+Shift+Z"},
      {Kind::Separator, "N5", "", "edit1", Command::None, true},
      // Enabled with a character listed; pasting also needs a file that can be written.
      {Kind::Item, "copy1", T(TextId::CopyCharacterItem), "edit1", Command::CopyCharacter, false,
       "Ctrl+Shift+C"},
      {Kind::Item, "paste1", T(TextId::PasteCharacterItem), "edit1", Command::PasteCharacter, false,
       "Ctrl+Shift+V"},
      {Kind::Separator, "N6", "", "edit1", Command::None, true},
      // Enabled with a file open.
      {Kind::Item, "table1", T(TextId::TableItem), "edit1", Command::ShowTable, false, "Ctrl+T"},
      // The shown character's backups: enabled with a character listed.
      {Kind::Item, "history1", T(TextId::HistoryItem), "edit1", Command::CharacterHistory, false},
      // A plain entry between the two menus, with no menu and no command. Greyed, so the arrow
      // keys pass over it from one menu to the other.
      {Kind::BarItem, "N2", "|", "", Command::None, false},
      {Kind::Menu, "N4", T(TextId::HelpMenu), "", Command::None, true},
      {Kind::Item, "language1", T(TextId::LanguageItem), "N4", Command::SwitchLanguage, true},
      {Kind::Item, "N81", T(TextId::AboutItem), "N4", Command::About, true},
  };
}

// Written out by hand because it differs from the order the controls are added in: the abilities
// come after the three fill buttons, and the list of characters comes last. The tool bar's buttons
// are left out, as they take no focus.
std::vector<std::string> BuildTabOrder() {
  std::vector<std::string> order = {"first_name", "last_name", "nick_name"};
  // The skills, where they stand on screen: together they stop Tab once.
  for (int k = 1; k <= static_cast<int>(record::kSkillCount); ++k)
    order.push_back("jn_" + std::to_string(k));
  // Left to right and then down, as k runs along the rows of the tactics box.
  for (int k = 1; k <= static_cast<int>(record::kTacticCount); ++k)
    order.push_back("zf_" + std::to_string(k));
  order.insert(order.end(), {"full_zf", "full_jn", "full_nl", "Edit_wuli", "Edit_zhili",
                             "Edit_zhengzhi", "Edit_meili", "StringGrid"});
  return order;
}

// The game's own file name comes first, so the wider pattern is the second entry of the list.
std::vector<FileFilter> BuildFileFilters() {
  return {{T(TextId::GameFileFilter), "svd_sys.sav"}, {T(TextId::AllFilesFilter), "*.*"}};
}

}  // namespace

std::string MainFormLayout::Title() {
  return std::string(Tr(TextId::Caption)) + "  " + std::string(Tr(TextId::CaptionCredit));
}

// The reference is to the list PerLanguage keeps for BuildControls, with captions already
// translated, so text taken from it is in one language.
const std::vector<ControlEntry>& MainFormLayout::Controls() {
  return PerLanguage<&BuildControls>();
}

// Goes through the list from the start and returns the first match, so object names have to be
// unique. The pointer is into the list Controls() returned; an unknown name gives nullptr.
const ControlEntry* MainFormLayout::Find(std::string_view objectName) {
  for (const ControlEntry& control : Controls()) {
    if (control.objectName == objectName) return &control;
  }
  return nullptr;
}

// Adds up the offsets of the parents, leaving width and height alone: "jn_8" at 104, 48 in
// GroupBox1 at 136, 64 comes out at 240, 112. An unknown name gives a default Rect, which a caller
// cannot tell from a real one by a null check.
Rect MainFormLayout::InClientArea(std::string_view objectName) {
  Rect rect;
  const ControlEntry* control = Find(objectName);
  if (control == nullptr) return rect;
  rect = control->rect;
  // The client area has no entry of its own, so looking it up gives nullptr and ends the walk.
  // Parents must not form a circle, or it would not end.
  for (const ControlEntry* parent = Find(control->parent); parent != nullptr;
       parent = Find(parent->parent)) {
    rect.x += parent->rect.x;
    rect.y += parent->rect.y;
  }
  return rect;
}

const std::vector<MenuEntry>& MainFormLayout::Menu() { return PerLanguage<&BuildMenu>(); }

const std::vector<std::string>& MainFormLayout::TabOrder() {
  // Object names are the same in both languages, so one list made on the first call serves for the
  // whole run.
  static const std::vector<std::string> order = BuildTabOrder();
  return order;
}

const std::vector<FileFilter>& MainFormLayout::FileFilters() {
  return PerLanguage<&BuildFileFilters>();
}

}  // namespace san8::form
