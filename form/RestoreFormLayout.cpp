/*
 * Lays out one dialog that serves three purposes, as a list of control entries with fixed pixel
 * places. Controls works out the rows first, from the top down and from the bottom up, and gives
 * the tick list the height left between them. The purpose picks the texts and decides whether the
 * whole-file button exists; anyBackups decides whether a notice takes a strip above the buttons.
 * TabOrder names the same controls by the same constants, so the two must change together.
 */
#include "RestoreFormLayout.h"

#include "Texts.h"

namespace san8::form {

// Named, not anonymous: the other layouts share the library's unity build.
namespace restore_layout {

constexpr const char* kDialog = RestoreFormLayout::kWindowName;
constexpr int kMargin = 8;
constexpr int kLineHeight = 16;
constexpr int kButtonWidth = 75;
constexpr int kWideButtonWidth = 110;
constexpr int kButtonHeight = 24;
constexpr int kTimeColumnWidth = 240;

std::string Said(TextId id) { return std::string(Tr(id)); }

}  // namespace restore_layout

std::string RestoreFormLayout::Title(Purpose purpose) {
  switch (purpose) {
    case Purpose::Compare:
      return restore_layout::Said(TextId::CompareTitle);
    case Purpose::History:
      return restore_layout::Said(TextId::HistoryTitle);
    // Leaves the switch for the return below, which also gives a value outside the three the
    // restore title.
    case Purpose::Restore:
      break;
  }
  return restore_layout::Said(TextId::RestoreTitle);
}

std::vector<ControlEntry> RestoreFormLayout::Controls(bool anyBackups, Purpose purpose) {
  using namespace restore_layout;
  const int inner = kWidth - 2 * kMargin;
  // Measured up from the bottom edge: 440 - 8 - 24 = 408.
  const int buttonsTop = kHeight - kMargin - kButtonHeight;
  const int listTop = kMargin + kLineHeight + 4;
  const int ticksLabelTop = listTop + kListHeight + kMargin;
  const int ticksTop = ticksLabelTop + kLineHeight + 4;
  // The strip the notice needs, its line and one margin, or nothing when there are backups.
  const int noneHeight = anyBackups ? 0 : kLineHeight + kMargin;
  // What remains between the ticks label and the buttons. With backups it is 408 - 8 - 0 - 186 =
  // 214; without, 190, so the list ends at 376 and the notice starts 8 pixels below it at 384. A
  // taller upper list or a larger margin comes straight out of this height.
  const int ticksHeight = buttonsTop - kMargin - noneHeight - ticksTop;
  // The buttons are placed from the right edge inwards: Cancel at 600 - 8 - 75 = 517, then the
  // restore button at 434.
  const int cancelLeft = kWidth - kMargin - kButtonWidth;
  const int restoreLeft = cancelLeft - kMargin - kButtonWidth;
  // Used twice below: as the visible heading and as the list's accessible name, so the two agree.
  const TextId heading = purpose == Purpose::Compare   ? TextId::CompareHeading
                         : purpose == Purpose::History ? TextId::HistoryHeading
                                                       : TextId::RestoreHeading;

  std::vector<ControlEntry> controls;
  // The list first: the dialog's keys and the tests find it by the first id.
  controls.push_back({.kind = ControlKind::ReportList,
                      .objectName = kListName,
                      .parent = kDialog,
                      .rect = {kMargin, listTop, inner, kListHeight},
                      .accessibleName = Said(heading),
                      .items = {Said(purpose == Purpose::Compare ? TextId::CompareFileColumn
                                                                 : TextId::RestoreTimeColumn),
                                Said(TextId::RestoreDifferenceColumn)},
                      .columnWidth = kTimeColumnWidth});
  controls.push_back({.kind = ControlKind::Label,
                      .objectName = "Heading",
                      .parent = kDialog,
                      .rect = {kMargin, kMargin, inner, kLineHeight},
                      .caption = Said(heading)});
  // History shares the restore wording here, as it does for the first column and the button; only
  // Compare has its own.
  const TextId ticks =
      purpose == Purpose::Compare ? TextId::CompareTicksLabel : TextId::RestoreTicksLabel;
  controls.push_back({.kind = ControlKind::Label,
                      .objectName = kTicksLabelName,
                      .parent = kDialog,
                      .rect = {kMargin, ticksLabelTop, inner, kLineHeight},
                      .caption = Said(ticks)});
  // Filled by the dialog with the chosen copy's differences.
  controls.push_back({.kind = ControlKind::CheckList,
                      .objectName = kTicksName,
                      .parent = kDialog,
                      .rect = {kMargin, ticksTop, inner, ticksHeight},
                      .accessibleName = Said(ticks),
                      .itemHeight = 18});
  // Stands in the strip that noneHeight took from the tick list, so both must follow the same flag
  // and the same sizes.
  if (!anyBackups) {
    controls.push_back({.kind = ControlKind::Label,
                        .objectName = "NoBackups",
                        .parent = kDialog,
                        .rect = {kMargin, buttonsTop - kMargin - kLineHeight, inner, kLineHeight},
                        .caption = Said(purpose == Purpose::History ? TextId::HistoryNone
                                                                    : TextId::RestoreNoBackups)});
  }
  // Left of the restore button, at 434 - 8 - 110 = 316. For the other purposes the place stays
  // empty and no other control moves.
  if (purpose == Purpose::Restore) {
    controls.push_back({.kind = ControlKind::FillButton,
                        .objectName = kWholeName,
                        .parent = kDialog,
                        .rect = {restoreLeft - kMargin - kWideButtonWidth, buttonsTop,
                                 kWideButtonWidth, kButtonHeight},
                        .caption = Said(TextId::RestoreWholeButton)});
  }
  controls.push_back(
      {.kind = ControlKind::OkButton,
       .objectName = kRestoreName,
       .parent = kDialog,
       .rect = {restoreLeft, buttonsTop, kButtonWidth, kButtonHeight},
       .caption = Said(purpose == Purpose::Compare ? TextId::BringButton : TextId::RestoreButton)});
  controls.push_back({.kind = ControlKind::CancelButton,
                      .objectName = kCancelName,
                      .parent = kDialog,
                      .rect = {cancelLeft, buttonsTop, kButtonWidth, kButtonHeight},
                      .caption = Said(TextId::Cancel)});
  return controls;
}

// The whole-file button is named only for the purpose that creates it; otherwise the order would
// hold a name with no control.
std::vector<std::string> RestoreFormLayout::TabOrder(Purpose purpose) {
  if (purpose == Purpose::Restore) {
    return {kListName, kTicksName, kWholeName, kRestoreName, kCancelName};
  }
  return {kListName, kTicksName, kRestoreName, kCancelName};
}

}  // namespace san8::form
