#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CharacterFile.h"
#include "CharacterValues.h"
#include "Language.h"

namespace san8 {

// The roster table of a data file: one row per listed character, in the list's order, each
// value as the window shows it, but a name that a spreadsheet would run as a formula is written
// with a leading "'" (FormulaGuard). Names are written as `names` shows them: simplified through
// the code tables, or traditional as the game's own characters.
class RosterExport {
 public:
  // The whole table: UTF-8 with a byte-order mark, CRLF line ends, the headers first.
  static std::string Table(CharacterFile& file, Language names = Language::Simplified);
  // One character's cells, in the columns' order.
  static std::vector<std::string> Cells(std::int32_t slot, const CharacterValues& values,
                                        Language names = Language::Simplified);
};

}  // namespace san8
