#pragma once

#include <string>
#include <string_view>

namespace san8 {

// A name is whatever bytes a shared save file holds, and a spreadsheet runs a cell that starts
// with "=", "+", "-" or "@" (or a tab or carriage return before one) as a formula. Such a name
// cell is written with a leading "'", which spreadsheets take as plain text, and the import
// takes that one "'" off again. A name that itself starts with "'" gets one too, so that taking
// one off never loses a character of the name.
class FormulaGuard {
 public:
  // The cell to write for a name.
  static std::string Guard(std::string_view name);
  // The name a cell holds: without the one leading "'", if there is one.
  static std::string_view Unguard(std::string_view cell);
};

}  // namespace san8
