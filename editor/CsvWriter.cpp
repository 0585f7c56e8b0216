#include "CsvWriter.h"

namespace san8 {

std::string CsvWriter::Cell(std::string_view text, char separator) {
  // A tab is quoted as well: it must not read as the separator of a tab-parted table.
  const char special[] = {separator, '\t', '"', '\r', '\n', '\0'};
  const bool quoted = text.find_first_of(special) != std::string_view::npos ||
                      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return std::string(text);
  std::string cell = "\"";
  for (char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  cell += '"';
  return cell;
}

std::string CsvWriter::Row(const std::vector<std::string>& cells, char separator) {
  std::string row;
  if (cells.size() == 1 && cells[0].empty()) row = "\"\"";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) row += separator;
    row += Cell(cells[i], separator);
  }
  return row + "\r\n";
}

}  // namespace san8
