#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace san8 {

// Writes CSV as RFC 4180 has it, so that what CsvReader reads back is cell for cell what was
// written.
class CsvWriter {
 public:
  // A cell, in double quotes with its quotes doubled when it holds the separator, a tab, a
  // quote or a line break, or starts or ends with a blank (which some spreadsheets would trim).
  static std::string Cell(std::string_view text, char separator = ',');
  // A row with its CRLF. A row of one empty cell is written as "" so that it is no blank line.
  // Tab-separated is what spreadsheets take from the clipboard as cells.
  static std::string Row(const std::vector<std::string>& cells, char separator = ',');
};

}  // namespace san8
