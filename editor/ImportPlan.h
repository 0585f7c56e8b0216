#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CharacterRecord.h"
#include "CharacterValues.h"

namespace san8 {

// What an import found wrong in the table: nothing is written while there is any.
struct ImportProblem {
  int line;            // the line of the table the row starts on
  std::string column;  // the column's header, or where the cell stands when it has none
  std::string reason;  // for the player
};

// One character an import saves.
struct ImportChange {
  std::int32_t slot;
  std::string name;                 // the full name as the list shows it, before the change (UTF-8)
  CharacterRecord shown;            // the slot as checked: it must still hold this when it is saved
  CharacterValues values;           // what the save stores, exactly as the window's save of the row
  std::vector<std::string> fields;  // each changed value: "武力 73 -> 80"
  std::vector<std::string> notes;   // each value the file will hold other than the table says
};

struct ImportPlan {
  // Problems beyond the first kKeptProblems are counted, not kept: a table full of errors must
  // not fill the memory with their texts.
  static constexpr std::size_t kKeptProblems = 20;

  std::vector<ImportProblem> problems;  // by line, the first kKeptProblems
  std::size_t problemCount = 0;         // all of them
  std::size_t rows = 0;                 // the table's rows of characters, below its headers
  std::vector<ImportChange> changes;    // by slot
  std::vector<std::string> notes;       // about the table as a whole, for the player
};

}  // namespace san8
