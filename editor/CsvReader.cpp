#include "CsvReader.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "Utf8Check.h"

namespace san8 {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Walks the table once, counting lines as it goes and stopping in a line that runs too long.
class Scanner {
 public:
  Scanner(std::string_view text, char separator) : text_(text), separator_(separator) {}

  // At the end of the table, or of what may be read of it.
  bool AtEnd() const { return at_ >= text_.size() || TooLong(); }
  bool TooLong() const { return at_ - lineStart_ > CsvReader::kMaxLineBytes; }
  char Peek() const { return text_[at_]; }
  bool AtSeparator() const { return !AtEnd() && text_[at_] == separator_; }
  bool EndsCell(char c) const { return c == separator_ || IsLineEnd(c); }
  char Take() { return text_[at_++]; }
  int line() const { return line_; }

  // Takes one line end. Returns it.
  std::string_view TakeLineEnd() {
    const std::size_t start = at_;
    at_ += std::max<std::size_t>(CsvReader::LineEndLength(text_, at_), 1);
    lineStart_ = at_;
    ++line_;
    return text_.substr(start, at_ - start);
  }

 private:
  std::string_view text_;
  char separator_;
  std::size_t at_ = 0;
  std::size_t lineStart_ = 0;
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
        row.problems.push_back(
            {index, in.TooLong() ? CsvRow::Fault::LineTooLong : CsvRow::Fault::OpenQuote});
        row.cells.push_back(std::move(cell));
        return row;
      }
      if (!in.AtEnd() && !in.EndsCell(in.Peek())) {
        row.problems.push_back({index, CsvRow::Fault::TextAfterQuote});
      }
    }
    // What stands outside quotes is taken as it is; a quote there is told once per cell.
    bool told = !row.problems.empty() && row.problems.back().cell == index;
    while (!in.AtEnd() && !in.EndsCell(in.Peek())) {
      const char c = in.Take();
      if (c == '"' && !told) {
        row.problems.push_back({index, CsvRow::Fault::QuoteInCell});
        told = true;
      }
      cell += c;
    }
    row.cells.push_back(std::move(cell));
    if (in.TooLong()) {
      row.problems.push_back({index, CsvRow::Fault::LineTooLong});
      return row;
    }
    if (in.AtSeparator()) {
      in.Take();
      continue;
    }
    if (!in.AtEnd()) in.TakeLineEnd();
    return row;
  }
}

}  // namespace

char CsvReader::SeparatorOf(std::string_view table) {
  // The first tab or comma outside quotes in the first row decides. No byte of a GBK, Big5 or
  // UTF-8 character is either, and a quoted cell's own (a doubled quote toggles twice) is passed
  // over, so a comma table whose first row holds a tab in a cell stays a comma table.
  bool quoted = false;
  for (char c : table) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == '\t' || c == ',')) {
      return c;
    } else if (!quoted && IsLineEnd(c)) {
      break;
    }
  }
  return ',';
}

std::vector<CsvRow> CsvReader::Read(std::string_view table) {
  if (table.starts_with(kUtf8ByteOrderMark)) table.remove_prefix(kUtf8ByteOrderMark.size());
  Scanner in(table, SeparatorOf(table));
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

std::size_t CsvReader::LineEndLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  if (text[at] == '\n') return 1;
  if (text[at] != '\r') return 0;
  std::size_t end = at;
  while (end < text.size() && text[end] == '\r') ++end;
  // CR LF, and CR CR LF; CRs that no LF follows end a line each.
  return end < text.size() && text[end] == '\n' ? end + 1 - at : 1;
}

}  // namespace san8
