/*
 * Parses CSV text into rows of strings, lets a test change them in place, and writes them back as
 * CSV. Row 0 holds the headers, so a table without rows is refused at construction and searches by
 * slot start at row 1. Columns are looked up by header text at each call, so edits still find
 * their cells after columns are dropped or reversed.
 */
#include "RosterTable.h"

#include <algorithm>
#include <stdexcept>

#include "CsvReader.h"
#include "CsvWriter.h"
#include "Utf8Check.h"

namespace san8::test {

RosterTable::RosterTable(std::string_view csv) {
  for (const CsvRow& row : CsvReader::Read(csv)) {
    if (!row.problems.empty())
      throw std::runtime_error("bad CSV at line " + std::to_string(row.line));
    rows_.push_back(row.cells);
  }
  if (rows_.empty()) throw std::runtime_error("empty CSV");
}

std::vector<std::vector<std::string>> RosterTable::Rows() const {
  return std::vector<std::vector<std::string>>(rows_.begin() + 1, rows_.end());
}

std::size_t RosterTable::ColumnOf(std::string_view header) const {
  const auto found = std::find(headers().begin(), headers().end(), header);
  if (found == headers().end()) throw std::runtime_error("no column " + std::string(header));
  return static_cast<std::size_t>(found - headers().begin());
}

// The reference points into rows_, so use it before the next call that drops, reverses or filters.
std::string& RosterTable::Cell(int slot, std::string_view header) {
  const std::size_t slotColumn = ColumnOf("slot");
  const std::size_t column = ColumnOf(header);
  for (std::size_t r = 1; r < rows_.size(); ++r) {
    // Slots are compared as text: a cell "01" does not match slot 1.
    if (rows_[r][slotColumn] == std::to_string(slot)) return rows_[r][column];
  }
  throw std::runtime_error("no row for slot " + std::to_string(slot));
}

void RosterTable::DropColumn(std::string_view header) {
  const std::size_t column = ColumnOf(header);
  for (auto& row : rows_) row.erase(row.begin() + static_cast<std::ptrdiff_t>(column));
}

void RosterTable::KeepRows(const std::vector<int>& slots) {
  const std::size_t slotColumn = ColumnOf("slot");
  std::vector<std::vector<std::string>> kept = {rows_.front()};
  // Going through the slots first sets the order: {4, 1} puts slot 4 on top. A slot without a row
  // adds nothing.
  for (int slot : slots) {
    for (std::size_t r = 1; r < rows_.size(); ++r) {
      if (rows_[r][slotColumn] == std::to_string(slot)) kept.push_back(rows_[r]);
    }
  }
  rows_ = std::move(kept);
}

void RosterTable::ReverseColumns() {
  for (auto& row : rows_) std::reverse(row.begin(), row.end());
}

std::string RosterTable::Csv(bool byteOrderMark, std::string_view lineEnd) const {
  std::string csv = byteOrderMark ? std::string(kUtf8ByteOrderMark) : std::string();
  for (const auto& row : rows_) {
    std::string line = CsvWriter::Row(row);
    line.resize(line.size() - 2);  // the writer's CRLF
    csv += line;
    csv += lineEnd;
  }
  return csv;
}

}  // namespace san8::test
