#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Language.h"

namespace san8 {

// The columns of the roster table: `slot`, then the window's captions in the window's order.
// Each has a simplified name (the window's caption) and a traditional one: a table of
// traditional names (--traditional) is headed in traditional characters, so that it keeps its
// headers when a spreadsheet saves it as Big5, and an import takes either.
class RosterColumns {
 public:
  enum class Kind { Slot, Name, Ability, Skill, Tactic };
  struct Column {
    Kind kind;
    std::size_t index;              // which name, ability, skill or tactic; 0 for the slot
    std::string header;             // simplified
    std::string traditionalHeader;  // traditional

    const std::string& HeaderIn(Language names) const {
      return names == Language::Traditional ? traditionalHeader : header;
    }
  };

  static constexpr std::string_view kSlotHeader = "slot";

  // Every column, in the order the export writes them.
  static const std::vector<Column>& All();
  // The column with this header in either form, or null.
  static const Column* Find(std::string_view header);
};

}  // namespace san8
