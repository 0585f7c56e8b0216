/*
 * Describes the character table's window as data: its title, column headings, controls and
 * keyboard order. Headers builds the columns from fixed texts and the shared captions, and
 * Controls hands them to the table as its items. Controls stacks three bands, a filter row at the
 * top, a button row at the bottom and the table in what is left between them. The buttons carry
 * the commands they run, and TabOrder refers to the controls by the names given here.
 */
#include "TableFormLayout.h"

#include "Captions.h"
#include "Texts.h"

namespace san8::form {

namespace table_layout {

constexpr const char* kWindow = TableFormLayout::kWindowName;
constexpr int kButtonWidth = 130;

std::string Said(TextId id) { return std::string(Tr(id)); }

// The four bottom buttons share this size, so callers give only the left edge and the top.
ControlEntry Button(const char* name, TextId caption, Command command, int x, int y) {
  return {.kind = ControlKind::FillButton,
          .objectName = name,
          .parent = kWindow,
          .rect = {x, y, kButtonWidth, TableFormLayout::kRowHeight},
          .caption = Said(caption),
          .command = command};
}

}  // namespace table_layout

std::string TableFormLayout::Title() { return table_layout::Said(TextId::TableTitle); }

// The order fixes the column numbers: three leading columns, then the abilities from column 3, the
// skills as one column at 3 + kAbilityCount, and the tactics after it. Code that fills or reads
// cells by column has to keep to the same order.
std::vector<std::string> TableFormLayout::Headers() {
  std::vector<std::string> headers = {table_layout::Said(TextId::SlotColumn),
                                      table_layout::Said(TextId::FullNameColumn),
                                      std::string(captions::Shown(captions::kNamesFirst, 2))};
  for (std::size_t i = 0; i < record::kAbilityCount; ++i) {
    headers.emplace_back(captions::Shown(captions::kAbilitiesFirst, i));
  }
  headers.push_back(table_layout::Said(TextId::SkillsColumn));
  for (std::size_t i = 0; i < record::kTacticCount; ++i) {
    headers.emplace_back(captions::Shown(captions::kTacticsFirst, i));
  }
  return headers;
}

std::vector<ControlEntry> TableFormLayout::Controls() {
  // The entry for any skill comes first, so skill i stands at item i + 1 and item 0 names no
  // skill.
  std::vector<std::string> skills = {table_layout::Said(TextId::AnySkill)};
  for (std::size_t i = 0; i < record::kSkillCount; ++i) {
    skills.emplace_back(captions::Shown(captions::kSkillsFirst, i));
  }
  const std::vector<std::string> headers = Headers();

  const int top = kMargin;
  const int tableTop = top + kRowHeight + kMargin;
  // With the window 520 high the buttons start at 520 - 8 - 24 = 488 and the table at 40, which
  // leaves the table 488 - 8 - 40 = 440.
  const int buttonsTop = kHeight - kMargin - kRowHeight;
  std::vector<ControlEntry> controls;
  // The table first: the window's keys and the tests find it by the first id.
  controls.push_back(
      {.kind = ControlKind::Table,
       .objectName = kTableName,
       .parent = table_layout::kWindow,
       .rect = {kMargin, tableTop, kWidth - 2 * kMargin, buttonsTop - kMargin - tableTop},
       .accessibleName = table_layout::Said(TextId::TableName),
       .items = headers,
       .columnWidth = 40});
  controls.push_back({.kind = ControlKind::Label,
                      .objectName = "FilterLabel",
                      .parent = table_layout::kWindow,
                      .rect = {kMargin, top + 4, 48, 16},
                      .caption = table_layout::Said(TextId::FilterLabel)});
  // Starts where the 48-pixel label ends, at 56, and ends at 176, 12 pixels short of the skill
  // list at 188.
  controls.push_back({.kind = ControlKind::NameEdit,
                      .objectName = kFilterName,
                      .parent = table_layout::kWindow,
                      .rect = {kMargin + 48, top, 120, kRowHeight - 2},
                      .accessibleName = table_layout::Said(TextId::FilterName),
                      .maxBytes = 16});
  controls.push_back({.kind = ControlKind::ChoiceList,
                      .objectName = kSkillFilterName,
                      .parent = table_layout::kWindow,
                      .rect = {kMargin + 180, top, 130, kRowHeight - 2},
                      .accessibleName = table_layout::Said(TextId::SkillFilterName),
                      .items = skills,
                      .itemHeight = 16});
  // Starts with zero for both numbers, as no rows are known while the layout is built.
  controls.push_back({.kind = ControlKind::Label,
                      .objectName = kCountName,
                      .parent = table_layout::kWindow,
                      .rect = {kMargin + 320, top + 4, 120, 16},
                      .caption = Tr(TextId::TableCount, {"0", "0"})});
  // Each button starts one width and one margin after the last: 8, 146, 284 and 422.
  controls.push_back(table_layout::Button(kBatchName, TextId::BatchButton, Command::TableBatch,
                                          kMargin, buttonsTop));
  controls.push_back(
      table_layout::Button(kExportName, TextId::ExportSelectedButton, Command::TableExport,
                           kMargin + table_layout::kButtonWidth + kMargin, buttonsTop));
  controls.push_back(
      table_layout::Button(kImportName, TextId::ImportOntoButton, Command::TableImport,
                           kMargin + 2 * (table_layout::kButtonWidth + kMargin), buttonsTop));
  controls.push_back(
      table_layout::Button(kHistoryName, TextId::TableHistoryButton, Command::TableHistory,
                           kMargin + 3 * (table_layout::kButtonWidth + kMargin), buttonsTop));
  return controls;
}

// Follows the screen from top to bottom, unlike Controls, which puts the table first. The two
// labels are left out.
std::vector<std::string> TableFormLayout::TabOrder() {
  return {kFilterName, kSkillFilterName, kTableName,  kBatchName,
          kExportName, kImportName,      kHistoryName};
}

}  // namespace san8::form
