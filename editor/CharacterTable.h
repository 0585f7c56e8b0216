#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CharacterRecord.h"
#include "CharacterValues.h"
#include "TextCollation.h"

namespace san8 {

// The characters of the open file as the table of all characters shows them: one row each, in
// the list's order at first, sorted by any column and filtered by name and skill.
class CharacterTable {
 public:
  struct Entry {
    std::int32_t slot;
    CharacterValues values;
    CharacterRecord record;  // the bytes the values were read from: a change writes over these
  };

  // The columns: 位置, 姓名, 字, the four abilities, 技能 (how many, and which), the 15 tactics.
  static constexpr int kSlotColumn = 0;
  static constexpr int kNameColumn = 1;
  static constexpr int kCourtesyColumn = 2;
  static constexpr int kFirstAbilityColumn = 3;
  static constexpr int kSkillsColumn =
      kFirstAbilityColumn + static_cast<int>(record::kAbilityCount);
  static constexpr int kFirstTacticColumn = kSkillsColumn + 1;
  static constexpr int kColumnCount = kFirstTacticColumn + static_cast<int>(record::kTacticCount);

  // In the window's script.
  static std::vector<std::string> Headers();
  // The ability a column shows, or -1.
  static int AbilityOf(int column);

  // The file's characters, in the list's order; the sort and the filter stay.
  void SetEntries(std::vector<Entry> entries);
  const std::vector<Entry>& entries() const { return entries_; }

  // Names containing `text` (as shown), and having skill `skill` (-1: any).
  void SetFilter(std::string text, int skill);
  // By `column`, ascending or not; names in `collation`'s order, numbers as numbers, ties in
  // the list's order. -1: the list's order.
  void SortBy(int column, bool ascending, const TextCollation& collation);
  int sortColumn() const { return sortColumn_; }
  bool ascending() const { return ascending_; }

  // The entries shown, as indexes into entries(), in the order shown.
  const std::vector<std::size_t>& shown() const { return shown_; }
  // The cells of one entry, in the window's script.
  static std::vector<std::string> Cells(const Entry& entry);
  // "12 / 128": shown, of all.
  std::string CountText() const;

 private:
  void Update();

  std::vector<Entry> entries_;
  std::string filter_;
  int skill_ = -1;
  int sortColumn_ = -1;
  bool ascending_ = true;
  const TextCollation* collation_ = nullptr;
  std::vector<std::size_t> shown_;
};

}  // namespace san8
