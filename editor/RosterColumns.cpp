/*
 * Builds the list of roster columns once and finds a column by its header. MakeColumns puts the
 * slot first and lets Add append each group of captions, numbering them within their group.
 */
#include "RosterColumns.h"

#include "Captions.h"
#include "Texts.h"

namespace san8 {

namespace {

// The columns' traditional names stand in the table of texts in the columns' order.
template <class Captions>
void Add(std::vector<RosterColumns::Column>& columns, RosterColumns::Kind kind,
         const Captions& captions, int& text) {
  for (std::size_t i = 0; i < captions.size(); ++i) {
    columns.push_back(
        {kind, i, captions[i], std::string(TextIn(static_cast<TextId>(text++), true))});
  }
}

std::vector<RosterColumns::Column> MakeColumns() {
  std::vector<RosterColumns::Column> columns;
  const std::string slot(RosterColumns::kSlotHeader);
  columns.push_back({RosterColumns::Kind::Slot, 0, slot, slot});
  // Add takes this by reference, so the count runs on across the groups: after three names, the
  // first ability takes ColumnSurname + 3. Reordering the calls would pair captions with the wrong
  // traditional names.
  int text = static_cast<int>(TextId::ColumnSurname);
  Add(columns, RosterColumns::Kind::Name, captions::kNames, text);
  Add(columns, RosterColumns::Kind::Ability, captions::kAbilities, text);
  Add(columns, RosterColumns::Kind::Skill, captions::kSkills, text);
  Add(columns, RosterColumns::Kind::Tactic, captions::kTactics, text);
  return columns;
}

}  // namespace

const std::vector<RosterColumns::Column>& RosterColumns::All() {
  // Built on the first call and never changed, so the pointers Find returns stay valid.
  static const std::vector<Column> columns = MakeColumns();
  return columns;
}

const RosterColumns::Column* RosterColumns::Find(std::string_view header) {
  for (const Column& column : All()) {
    if (column.header == header || column.traditionalHeader == header) return &column;
  }
  return nullptr;
}

}  // namespace san8
