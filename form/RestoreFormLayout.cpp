#include "RestoreFormLayout.h"

#include "Texts.h"

namespace san8::form {

namespace {

constexpr const char* kDialog = RestoreFormLayout::kWindowName;
constexpr int kMargin = 8;
constexpr int kLineHeight = 16;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 24;
constexpr int kTimeColumnWidth = 240;

std::string Said(TextId id) { return std::string(Tr(id)); }

}  // namespace

std::string RestoreFormLayout::Title() { return Said(TextId::RestoreTitle); }

std::vector<ControlEntry> RestoreFormLayout::Controls(bool anyBackups) {
  const int inner = kWidth - 2 * kMargin;
  const int buttonsTop = kHeight - kMargin - kButtonHeight;
  const int noneHeight = anyBackups ? 0 : kLineHeight + kMargin;
  const int listTop = kMargin + kLineHeight + 4;
  const int listHeight = buttonsTop - kMargin - noneHeight - listTop;
  const int cancelLeft = kWidth - kMargin - kButtonWidth;
  const int restoreLeft = cancelLeft - kMargin - kButtonWidth;

  std::vector<ControlEntry> controls;
  // The list first: the dialog's keys and the tests find it by the first id.
  controls.push_back(
      {.kind = ControlKind::ReportList,
       .objectName = kListName,
       .parent = kDialog,
       .rect = {kMargin, listTop, inner, listHeight},
       .items = {Said(TextId::RestoreTimeColumn), Said(TextId::RestoreDifferenceColumn)},
       .columnWidth = kTimeColumnWidth});
  controls.push_back({.kind = ControlKind::Label,
                      .objectName = "Heading",
                      .parent = kDialog,
                      .rect = {kMargin, kMargin, inner, kLineHeight},
                      .caption = Said(TextId::RestoreHeading)});
  if (!anyBackups) {
    controls.push_back({.kind = ControlKind::Label,
                        .objectName = "NoBackups",
                        .parent = kDialog,
                        .rect = {kMargin, buttonsTop - kMargin - kLineHeight, inner, kLineHeight},
                        .caption = Said(TextId::RestoreNoBackups)});
  }
  controls.push_back({.kind = ControlKind::OkButton,
                      .objectName = kRestoreName,
                      .parent = kDialog,
                      .rect = {restoreLeft, buttonsTop, kButtonWidth, kButtonHeight},
                      .caption = Said(TextId::RestoreButton)});
  controls.push_back({.kind = ControlKind::CancelButton,
                      .objectName = kCancelName,
                      .parent = kDialog,
                      .rect = {cancelLeft, buttonsTop, kButtonWidth, kButtonHeight},
                      .caption = Said(TextId::Cancel)});
  return controls;
}

std::vector<std::string> RestoreFormLayout::TabOrder() {
  return {kListName, kRestoreName, kCancelName};
}

}  // namespace san8::form
