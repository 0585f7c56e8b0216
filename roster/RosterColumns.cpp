/*
 * Builds the roster table's column list from the caption arrays and looks columns up by their
 * header. A caption's position in its array becomes the column's index, so the order of those
 * arrays decides both the table's order and which value a column means.
 */
#include "RosterColumns.h"

#include "Captions.h"

namespace san8 {

namespace {

template <class Captions>
void Add(std::vector<RosterColumns::Column>& columns, RosterColumns::Kind kind,
         const Captions& captions) {
  for (std::size_t i = 0; i < captions.size(); ++i) columns.push_back({kind, i, captions[i]});
}

std::vector<RosterColumns::Column> MakeColumns() {
  std::vector<RosterColumns::Column> columns;
  columns.push_back({RosterColumns::Kind::Slot, 0, std::string(RosterColumns::kSlotHeader)});
  Add(columns, RosterColumns::Kind::Name, captions::kNames);
  Add(columns, RosterColumns::Kind::Ability, captions::kAbilities);
  Add(columns, RosterColumns::Kind::Skill, captions::kSkills);
  Add(columns, RosterColumns::Kind::Tactic, captions::kTactics);
  return columns;
}

}  // namespace

const std::vector<RosterColumns::Column>& RosterColumns::All() {
  // Built once, on the first call, and not changed afterwards, so the pointers Find returns stay
  // good.
  static const std::vector<Column> columns = MakeColumns();
  return columns;
}

const RosterColumns::Column* RosterColumns::Find(std::string_view header) {
  for (const Column& column : All()) {
    if (column.header == header) return &column;
  }
  return nullptr;
}

}  // namespace san8
