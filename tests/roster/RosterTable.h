#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace san8::test {

// A roster table a test edits as a player would in a spreadsheet: cells found by slot and
// header, columns dropped or moved, then written out again.
class RosterTable {
 public:
  // Reads CSV text; throws when it has a syntax problem.
  explicit RosterTable(std::string_view csv);

  const std::vector<std::string>& headers() const { return rows_.front(); }
  // The data rows, in order, each as its cells.
  std::vector<std::vector<std::string>> Rows() const;

  std::string& Cell(int slot, std::string_view header);
  void DropColumn(std::string_view header);
  // Keeps only the rows of these slots, in this order.
  void KeepRows(const std::vector<int>& slots);
  void ReverseColumns();

  // RFC 4180 text, with or without the byte-order mark, lines ended by `lineEnd`.
  std::string Csv(bool byteOrderMark = true, std::string_view lineEnd = "\r\n") const;

 private:
  std::size_t ColumnOf(std::string_view header) const;

  std::vector<std::vector<std::string>> rows_;  // the headers first
};

}  // namespace san8::test
