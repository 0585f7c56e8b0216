#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace san8 {

// The columns of the roster table: `slot`, then the window's captions in the window's order.
class RosterColumns {
 public:
  enum class Kind { Slot, Name, Ability, Skill, Tactic };
  struct Column {
    Kind kind;
    std::size_t index;  // which name, ability, skill or tactic; 0 for the slot
    std::string header;
  };

  static constexpr std::string_view kSlotHeader = "slot";

  // Every column, in the order the export writes them.
  static const std::vector<Column>& All();
  // The column with this header, or null.
  static const Column* Find(std::string_view header);
};

}  // namespace san8
