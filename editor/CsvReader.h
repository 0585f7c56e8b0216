#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "CsvRow.h"

namespace san8 {

// Reads CSV as RFC 4180 writes it: cells parted by commas (or by tabs, as spreadsheets copy
// cells to the clipboard, when the first line holds one), a cell in double quotes may hold
// commas, line breaks and doubled quotes. Lines may end in CRLF, LF or CR alone, and CR CR LF
// (what a CRLF text written again through a Windows text stream becomes) is one line end too; a
// UTF-8 byte-order mark at the start is passed over, and empty lines are skipped. Works on
// bytes: whether the cells are text is for the caller to judge.
class CsvReader {
 public:
  // No line of a roster comes near this: a longer one is refused as it is read, so a file of
  // one huge line costs no time.
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;

  // Every row, in order. A row with a syntax problem is still given, with the problem; an
  // unclosed quote takes the rest of the table into its cell. A line longer than kMaxLineBytes
  // ends the reading: its row, cut there, is the last, with the problem LineTooLong.
  static std::vector<CsvRow> Read(std::string_view table);

  // Tab when the first row's first separator outside quotes is one, else comma.
  static char SeparatorOf(std::string_view table);

  // The length of the line end at `at` of `text`: 0 where none starts.
  static std::size_t LineEndLength(std::string_view text, std::size_t at);
};

}  // namespace san8
