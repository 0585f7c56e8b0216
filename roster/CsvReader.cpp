#include "CsvReader.h"

#include <cstddef>
#include <string>

#include "Utf8Check.h"

namespace san8 {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool EndsCell(char c) { return c == ',' || IsLineEnd(c); }

// Walks the table once, counting lines as it goes.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ >= text_.size(); }
  char Peek() const { return text_[at_]; }
  char Take() { return text_[at_++]; }
  int line() const { return line_; }

  // Takes one line end: CRLF, LF or CR. Returns it.
  std::string_view TakeLineEnd() {
    const std::size_t start = at_;
    if (Take() == '\r' && !AtEnd() && Peek() == '\n') ++at_;
    ++line_;
    return text_.substr(start, at_ - start);
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

// Reads the rest of a quoted cell, past its opening quote. False when it never closes.
bool ReadQuoted(Scanner& in, std::string& cell) {
  while (!in.AtEnd()) {
    if (IsLineEnd(in.Peek())) {
      cell += in.TakeLineEnd();
      continue;
    }
    const char c = in.Take();
    if (c != '"') {
      cell += c;
    } else if (!in.AtEnd() && in.Peek() == '"') {
      cell += in.Take();
    } else {
      return true;
    }
  }
  return false;
}

CsvRow ReadRow(Scanner& in) {
  CsvRow row;
  row.line = in.line();
  for (;;) {
    std::string cell;
    const std::size_t index = row.cells.size();
    if (!in.AtEnd() && in.Peek() == '"') {
      in.Take();
      if (!ReadQuoted(in, cell)) {
        row.problems.push_back({index, CsvRow::Fault::OpenQuote});
        row.cells.push_back(std::move(cell));
        return row;
      }
      if (!in.AtEnd() && !EndsCell(in.Peek())) {
        row.problems.push_back({index, CsvRow::Fault::TextAfterQuote});
      }
    }
    // What stands outside quotes is taken as it is; a quote there is told once per cell.
    bool told = !row.problems.empty() && row.problems.back().cell == index;
    while (!in.AtEnd() && !EndsCell(in.Peek())) {
      const char c = in.Take();
      if (c == '"' && !told) {
        row.problems.push_back({index, CsvRow::Fault::QuoteInCell});
        told = true;
      }
      cell += c;
    }
    row.cells.push_back(std::move(cell));
    if (!in.AtEnd() && in.Peek() == ',') {
      in.Take();
      continue;
    }
    if (!in.AtEnd()) in.TakeLineEnd();
    return row;
  }
}

}  // namespace

std::vector<CsvRow> CsvReader::Read(std::string_view table) {
  if (table.starts_with(kUtf8ByteOrderMark)) table.remove_prefix(kUtf8ByteOrderMark.size());
  Scanner in(table);
  std::vector<CsvRow> rows;
  while (!in.AtEnd()) {
    if (IsLineEnd(in.Peek())) {
      in.TakeLineEnd();
      continue;
    }
    rows.push_back(ReadRow(in));
  }
  return rows;
}

}  // namespace san8
