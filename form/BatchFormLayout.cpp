/*
 * Works out in fixed pixels what stands where in the batch dialog and hands it back as plain
 * ControlEntry values; no window is made here. Controls() goes down the dialog with a running y,
 * while the row of push buttons is measured up from the dialog's height. The helpers fill in what
 * controls of one kind share, and each entry is a direct child of the dialog, so all coordinates
 * count from the same corner. TabOrder() refers to the same controls by name, so a new control for
 * the keyboard has to be added in both.
 */
#include "BatchFormLayout.h"

#include "Captions.h"
#include "Texts.h"

namespace san8::form {

// Named, not anonymous: the other layouts share the library's unity build and these names.
namespace batch_layout {

constexpr const char* kDialog = BatchFormLayout::kWindowName;
constexpr int kMargin = 10;
constexpr int kRow = 30;
constexpr int kLabelWidth = 48;
constexpr int kListHeight = 22;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 24;

// This and the helpers below have external linkage, so no other source file may define the same
// functions in a namespace of this name.
std::string Said(TextId id) { return std::string(Tr(id)); }

// One item for each number below `count`, in order, so an item's position is the number handed to
// Shown; a count of 0 gives an empty list.
std::vector<std::string> Run(TextId first, std::size_t count) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < count; ++i) items.emplace_back(captions::Shown(first, i));
  return items;
}

ControlEntry Label(const char* name, TextId text, int x, int y, int width) {
  // Callers pass the y of the row. The extra 4 brings the 16-pixel text near the middle of a
  // 22-pixel drop-down beside it: in the row at 34 the label covers 38 to 54 and the list 34 to
  // 56.
  return {.kind = ControlKind::Label,
          .objectName = name,
          .parent = kDialog,
          .rect = {x, y + 4, width, 16},
          .caption = Said(text)};
}

// A drop-down has no caption of its own, so `said` goes into the accessible name and is not drawn.
ControlEntry Choice(const char* name, TextId said, std::vector<std::string> items, int x, int y,
                    int width) {
  return {.kind = ControlKind::ChoiceList,
          .objectName = name,
          .parent = kDialog,
          .rect = {x, y, width, kListHeight},
          .accessibleName = Said(said),
          .items = std::move(items),
          .itemHeight = 16};
}

// Takes a whole Rect, unlike Choice, because the height of a tick list is the caller's to decide.
ControlEntry Ticks(const char* name, TextId said, std::vector<std::string> items, Rect at) {
  return {.kind = ControlKind::CheckList,
          .objectName = name,
          .parent = kDialog,
          .rect = at,
          .accessibleName = Said(said),
          .items = std::move(items),
          .itemHeight = 18};
}

// 全选 under a list: works the dialog alone, no command of the editor.
ControlEntry TickAll(const char* name, TextId said, int x, int y) {
  return {.kind = ControlKind::FillButton,
          .objectName = name,
          .parent = kDialog,
          .rect = {x, y, kButtonWidth, kButtonHeight},
          .caption = Said(TextId::BatchTickAll),
          .accessibleName = Said(said)};
}

}  // namespace batch_layout

std::string BatchFormLayout::Title() { return batch_layout::Said(TextId::BatchTitle); }

// Built afresh on each call, since the heading holds the count it is given. None of the entries
// sets a command or an index, so a window can tell them apart only by name.
std::vector<ControlEntry> BatchFormLayout::Controls(std::size_t characters) {
  std::vector<ControlEntry> controls;
  const int left = batch_layout::kMargin + batch_layout::kLabelWidth;
  controls.push_back({.kind = ControlKind::Label,
                      .objectName = "BatchHeading",
                      .parent = batch_layout::kDialog,
                      .rect = {batch_layout::kMargin, batch_layout::kMargin,
                               kWidth - 2 * batch_layout::kMargin, 16},
                      .caption = Tr(TextId::BatchHeading, {std::to_string(characters)})});

  // First row at 34: the heading covers 10 to 26, which leaves 8 pixels free under it.
  int y = batch_layout::kMargin + 24;
  // "Leave" goes in front, so positions are one ahead of the ability numbers: position 0 changes
  // nothing, position 1 is ability 0, and the position after the last ability stands for all of
  // them. Code that reads the choice has to take off that one.
  std::vector<std::string> abilities = {batch_layout::Said(TextId::BatchLeave)};
  for (const std::string& ability :
       batch_layout::Run(captions::kAbilitiesFirst, record::kAbilityCount)) {
    abilities.push_back(ability);
  }
  abilities.push_back(batch_layout::Said(TextId::BatchAll));
  controls.push_back(batch_layout::Label("BatchAbilityLabel", TextId::BatchAbilityLabel,
                                         batch_layout::kMargin, y, batch_layout::kLabelWidth));
  controls.push_back(
      batch_layout::Choice(kAbilityName, TextId::BatchAbilityLabel, abilities, left, y, 100));
  // The position carries the meaning: 0 sets the value, 1 fills. The first is the one chosen at
  // start, so swapping them changes what the dialog does by default.
  controls.push_back(batch_layout::Choice(
      kAbilityHowName, TextId::BatchSetTo,
      {batch_layout::Said(TextId::BatchSetTo), batch_layout::Said(TextId::BatchFill)}, left + 110,
      y, 80));
  controls.push_back({.kind = ControlKind::AbilityEdit,
                      .objectName = kValueName,
                      .parent = batch_layout::kDialog,
                      .rect = {left + 200, y, 48, batch_layout::kListHeight},
                      .accessibleName = batch_layout::Said(TextId::BatchValueName),
                      .maxCharacters = 3});

  // The skills on the left, the tactics on the right, each a list to tick under its choice.
  y += batch_layout::kRow + 6;
  // Two equal columns with a margin at each side and one between: (460 - 30) / 2 = 215, so the
  // right column starts at 20 + 215 = 235 and ends at 450.
  const int half = (kWidth - 3 * batch_layout::kMargin) / 2;
  const int right = 2 * batch_layout::kMargin + half;
  controls.push_back(batch_layout::Label("BatchSkillLabel", TextId::BatchSkillLabel,
                                         batch_layout::kMargin, y, batch_layout::kLabelWidth));
  // Again the position is the meaning: 0 adds the ticked skills, 1 removes them.
  controls.push_back(batch_layout::Choice(
      kSkillHowName, TextId::BatchAdd,
      {batch_layout::Said(TextId::BatchAdd), batch_layout::Said(TextId::BatchRemove)}, left, y,
      80));
  controls.push_back(batch_layout::Label("BatchTacticLabel", TextId::BatchTacticLabel, right, y,
                                         batch_layout::kLabelWidth));
  controls.push_back(batch_layout::Label("BatchLevelLabel", TextId::BatchLevelLabel,
                                         right + batch_layout::kLabelWidth, y, 36));
  // One more than the highest level, because level 0 is an item too; the position is then the
  // level itself.
  controls.push_back(
      batch_layout::Choice(kLevelName, TextId::BatchLevelLabel,
                           batch_layout::Run(captions::kLevelsFirst, record::kTacticLevelMax + 1),
                           right + batch_layout::kLabelWidth + 36, y, 60));

  y += batch_layout::kRow;
  const int listHeight = 200;
  controls.push_back(
      batch_layout::Ticks(kSkillName, TextId::BatchSkillLabel,
                          batch_layout::Run(captions::kSkillsFirst, record::kSkillCount),
                          {batch_layout::kMargin, y, half, listHeight}));
  controls.push_back(
      batch_layout::Ticks(kTacticName, TextId::BatchTacticLabel,
                          batch_layout::Run(captions::kTacticsFirst, record::kTacticCount),
                          {right, y, half, listHeight}));

  // The lists run from 100 to 300, so these buttons stand at 306 to 330, clear of the bottom row
  // at 342. A taller list needs a taller dialog as well.
  y += listHeight + 6;
  controls.push_back(
      batch_layout::TickAll(kSkillsAllName, TextId::BatchTickAllSkills, batch_layout::kMargin, y));
  controls.push_back(batch_layout::TickAll(kTacticsAllName, TextId::BatchTickAllTactics, right, y));

  // Placed from the bottom right corner, so the two buttons follow a change of kWidth or kHeight:
  // top 376 - 10 - 24 = 342, cancel at 460 - 10 - 75 = 375, and OK one margin further left at 290.
  const int buttonsTop = kHeight - batch_layout::kMargin - batch_layout::kButtonHeight;
  const int cancelLeft = kWidth - batch_layout::kMargin - batch_layout::kButtonWidth;
  controls.push_back({.kind = ControlKind::OkButton,
                      .objectName = kOkName,
                      .parent = batch_layout::kDialog,
                      .rect = {cancelLeft - batch_layout::kMargin - batch_layout::kButtonWidth,
                               buttonsTop, batch_layout::kButtonWidth, batch_layout::kButtonHeight},
                      .caption = batch_layout::Said(TextId::BatchChangeButton)});
  controls.push_back(
      {.kind = ControlKind::CancelButton,
       .objectName = kCancelName,
       .parent = batch_layout::kDialog,
       .rect = {cancelLeft, buttonsTop, batch_layout::kButtonWidth, batch_layout::kButtonHeight},
       .caption = batch_layout::Said(TextId::Cancel)});
  return controls;
}

// Goes down the skills column and then the tactics column, which is not the order Controls() adds
// them in: there the level drop-down comes before the skill list. Labels are left out.
std::vector<std::string> BatchFormLayout::TabOrder() {
  return {kAbilityName, kAbilityHowName, kValueName,      kSkillHowName, kSkillName, kSkillsAllName,
          kLevelName,   kTacticName,     kTacticsAllName, kOkName,       kCancelName};
}

}  // namespace san8::form
