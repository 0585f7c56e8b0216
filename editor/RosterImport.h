#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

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
//
// ImportOptions::onto, when given, puts the rows onto those slots in order instead: the `slot`
// column may then be left out, and where it stands it only tells where a row came from. Rows beyond
// the last of those slots are not read (ImportPlan::rows counts them all). What a row does not
// name, and every byte of the record the editor does not show, stays the target's.
//
// The cells may be parted by tabs instead of commas, as spreadsheets copy them.
struct ImportOptions {
  Language names = Language::Simplified;
  std::optional<std::vector<std::int32_t>> onto{};
  // Names read in the script the headers are written in, where they tell (a header that differs
  // between the scripts), else in `names`; `names` stays the script of ImportChange::name.
  bool namesAsHeaders = false;
};

class RosterImport {
 public:
  static ImportPlan Check(CharacterFile& file, std::string_view table,
                          Language names = Language::Simplified);
  static ImportPlan Check(CharacterFile& file, std::string_view table,
                          const ImportOptions& options);
};

}  // namespace san8
