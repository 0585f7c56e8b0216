/*
 * Builds the rows of the character table from the entries it is given. SetEntries, SetFilter and
 * SortBy each store their part and call Update, which makes shown_ anew: first the entries that
 * pass the filter, then their order. shown_ holds indexes into entries_, so the entries themselves
 * stay in the list's order, and a row number kept from before one of these calls may stand for
 * another character after it.
 */
#include "CharacterTable.h"

#include <algorithm>
#include <numeric>

#include "Captions.h"
#include "NameText.h"
#include "TableFormLayout.h"
#include "Texts.h"

namespace san8 {

namespace {

std::string FullName(const CharacterValues& values) {
  return NameText::Show(values.surname) + NameText::Show(values.given_name);
}

int SkillCount(const CharacterValues& values) {
  return static_cast<int>(std::count(values.skills.begin(), values.skills.end(), true));
}

// A level outside 0 to kTacticLevelMax, such as the -1 of a tactic with none chosen, gives an
// empty cell.
std::string Level(int level) {
  if (level < 0 || level > record::kTacticLevelMax) return "";
  return std::string(captions::Shown(captions::kLevelsFirst, static_cast<std::size_t>(level)));
}

// The number a numeric column sorts by.
int NumberOf(const CharacterTable::Entry& entry, int column) {
  if (column == CharacterTable::kSlotColumn) return entry.slot;
  if (column == CharacterTable::kSkillsColumn) return SkillCount(entry.values);
  if (const int ability = CharacterTable::AbilityOf(column); ability >= 0) {
    return entry.values.abilities[static_cast<std::size_t>(ability)];
  }
  // What is left must be a tactic column: Update lets no column outside the table through and
  // sorts the two name columns by text. The column after kFirstTacticColumn reads tactics[1].
  return entry.values
      .tactics[static_cast<std::size_t>(column - CharacterTable::kFirstTacticColumn)];
}

}  // namespace

std::vector<std::string> CharacterTable::Headers() { return form::TableFormLayout::Headers(); }

// Columns 3 to 6 give abilities 0 to 3; column 7, the skills, gives -1 like the names before them.
int CharacterTable::AbilityOf(int column) {
  return column >= kFirstAbilityColumn && column < kSkillsColumn ? column - kFirstAbilityColumn
                                                                 : -1;
}

std::vector<std::string> CharacterTable::Cells(const Entry& entry) {
  const CharacterValues& values = entry.values;
  std::vector<std::string> cells = {std::to_string(entry.slot), FullName(values),
                                    NameText::Show(values.courtesy_name)};
  for (std::int32_t ability : values.abilities) cells.push_back(std::to_string(ability));
  std::string skills;
  for (std::size_t i = 0; i < values.skills.size(); ++i) {
    if (!values.skills[i]) continue;
    skills += (skills.empty() ? "" : " ") + std::string(captions::Shown(captions::kSkillsFirst, i));
  }
  cells.push_back(
      skills.empty() ? "0" : Tr(TextId::SkillsCell, {std::to_string(SkillCount(values)), skills}));
  for (int level : values.tactics) cells.push_back(Level(level));
  return cells;
}

void CharacterTable::SetEntries(std::vector<Entry> entries) {
  entries_ = std::move(entries);
  Update();
}

void CharacterTable::SetFilter(std::string text, int skill) {
  filter_ = std::move(text);
  skill_ = skill;
  Update();
}

void CharacterTable::SortBy(int column, bool ascending, const TextCollation& collation) {
  sortColumn_ = column;
  ascending_ = ascending;
  collation_ = &collation;
  Update();
}

void CharacterTable::Update() {
  shown_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const CharacterValues& values = entries_[i].values;
    // A skill number outside the list, -1 among them, filters nothing out.
    if (skill_ >= 0 && skill_ < static_cast<int>(values.skills.size()) &&
        !values.skills[static_cast<std::size_t>(skill_)]) {
      continue;
    }
    // The surname and given name are searched as one text, so a filter that runs from one into the
    // other still matches. The courtesy name is searched apart.
    if (!filter_.empty() && FullName(values).find(filter_) == std::string::npos &&
        NameText::Show(values.courtesy_name).find(filter_) == std::string::npos) {
      continue;
    }
    shown_.push_back(i);
  }
  // Without a column to sort by, shown_ keeps the list's order the loop above gave it.
  if (sortColumn_ < 0 || sortColumn_ >= kColumnCount || collation_ == nullptr) return;
  const bool byText = sortColumn_ == kNameColumn || sortColumn_ == kCourtesyColumn;
  // Each text made once: a comparison of 128 rows asks some 900 times.
  std::vector<std::string> texts(entries_.size());
  if (byText) {
    for (std::size_t i : shown_) {
      // Stored under the entry's index, not its row, because the sort moves the rows while it
      // reads these.
      texts[i] = sortColumn_ == kNameColumn ? FullName(entries_[i].values)
                                            : NameText::Show(entries_[i].values.courtesy_name);
    }
  }
  std::stable_sort(shown_.begin(), shown_.end(), [&](std::size_t a, std::size_t b) {
    const int order = byText
                          ? collation_->Compare(texts[a], texts[b])
                          : NumberOf(entries_[a], sortColumn_) - NumberOf(entries_[b], sortColumn_);
    // Descending turns the comparison round rather than the finished list, so equal rows keep the
    // list's order both ways.
    return ascending_ ? order < 0 : order > 0;
  });
}

std::string CharacterTable::CountText() const {
  return Tr(TextId::TableCount, {std::to_string(shown_.size()), std::to_string(entries_.size())});
}

}  // namespace san8
