#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace san8 {

// One row of a CSV table as read, with what was wrong in its syntax.
struct CsvRow {
  enum class Fault {
    OpenQuote,       // a quoted cell with no closing quote: it ran to the end of the table
    TextAfterQuote,  // something other than a comma or a line end after a closing quote
    QuoteInCell,     // a quote inside a cell that does not start with one
    LineTooLong,     // a line longer than any table's: the reading stopped in it
  };
  struct Problem {
    std::size_t cell;  // from 0
    Fault fault;
  };

  int line = 0;  // the line of the table the row starts on, from 1
  std::vector<std::string> cells;
  std::vector<Problem> problems;
};

}  // namespace san8
