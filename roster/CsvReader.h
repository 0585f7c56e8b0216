#pragma once

#include <string_view>
#include <vector>

#include "CsvRow.h"

namespace san8 {

// Reads CSV as RFC 4180 writes it: cells parted by commas, a cell in double quotes may hold
// commas, line breaks and doubled quotes. Lines may end in CRLF, LF or CR alone; a UTF-8
// byte-order mark at the start is passed over, and empty lines are skipped. Works on bytes:
// whether the cells are text is for the caller to judge.
class CsvReader {
 public:
  // Every row, in order. A row with a syntax problem is still given, with the problem; an
  // unclosed quote takes the rest of the table into its cell.
  static std::vector<CsvRow> Read(std::string_view table);
};

}  // namespace san8
