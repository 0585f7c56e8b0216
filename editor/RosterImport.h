#pragma once

#include <string_view>

#include "CharacterFile.h"
#include "ImportPlan.h"
#include "Language.h"

namespace san8 {

// Reads a roster table against a data file and works out, without writing anything, what an
// import would save: every bad cell, or every character whose values the table changes.
//
// The table needs the column `slot`; every other column may be left out, and the columns may
// stand in any order. A row's values are read as the window reads its boxes over the
// character shown, with the absent columns taken from the file, so a row saves exactly what
// the window would save for the same edit; a row that would store what the slot already holds
// is no change.
//
// Names are read as `names` takes them: simplified through the code tables, or traditional as
// the game's own characters, with a table that is no UTF-8 read as Big5 instead of GBK.
class RosterImport {
 public:
  static ImportPlan Check(CharacterFile& file, std::string_view table,
                          Language names = Language::Simplified);
};

}  // namespace san8
