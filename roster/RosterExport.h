#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CharacterFile.h"
#include "CharacterValues.h"

namespace san8 {

// The roster table of a data file: one row per listed character, in the list's order, each
// value as the window shows it, but a name that a spreadsheet would run as a formula is written
// with a leading "'" (FormulaGuard).
class RosterExport {
 public:
  // The whole table: UTF-8 with a byte-order mark, CRLF line ends, the headers first.
  static std::string Table(CharacterFile& file);
  // One character's cells, in the columns' order.
  static std::vector<std::string> Cells(std::int32_t slot, const CharacterValues& values);
};

}  // namespace san8
