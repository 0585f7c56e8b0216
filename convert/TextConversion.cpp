#include "TextConversion.h"

#include <optional>

#include "CodeTables.h"
#include "TableLayout.h"

namespace san8 {
namespace {

// `read_entry(offset, entry)` fills entry[0], entry[1] and returns true, or returns false and
// leaves `entry` alone when the table does not hold both bytes. Every table, in a file or in
// memory, goes through this one loop, so the tools count what the editor does.
template <typename EntryOffset, typename ReadEntry>
std::string ConvertWith(const std::string& text, EntryOffset entry_offset, ReadEntry read_entry) {
  std::string out = text;
  const std::size_t n = out.size();
  std::size_t i = 0;
  while (i + 1 < n) {
    const auto lead = static_cast<std::uint8_t>(out[i]);
    const auto trail = static_cast<std::uint8_t>(out[i + 1]);
    const std::optional<std::size_t> o = entry_offset(lead, trail);
    if (!o) {
      // The trail byte may still lead the next pair.
      i += 1;
      continue;
    }
    std::uint8_t entry[2];
    // A table too short for this entry leaves the pair as it was; it is still a whole
    // character of the source, so it is stepped over like a converted one.
    if (read_entry(*o, entry)) {
      out[i] = static_cast<char>(entry[0]);
      out[i + 1] = static_cast<char>(entry[1]);
    }
    // Replacement bytes are never tested again.
    i += 2;
  }
  return out;
}

template <typename EntryOffset>
std::string Convert(const std::string& text, ConversionTable* table, EntryOffset entry_offset) {
  if (table == nullptr) return text;
  return ConvertWith(text, entry_offset, [table](std::size_t offset, std::uint8_t entry[2]) {
    return table->ReadEntry(static_cast<long>(offset), entry);
  });
}

template <typename EntryOffset>
std::string Convert(const std::string& text, std::span<const std::uint8_t> table,
                    EntryOffset entry_offset) {
  return ConvertWith(text, entry_offset, [table](std::size_t offset, std::uint8_t entry[2]) {
    if (table.size() < 2 || offset > table.size() - 2) return false;
    entry[0] = table[offset];
    entry[1] = table[offset + 1];
    return true;
  });
}

}  // namespace

std::string Big5ToGbk(const std::string& big5, ConversionTable* table) {
  return Convert(big5, table, Big5EntryOffset);
}

std::string GbkToBig5(const std::string& gbk, ConversionTable* table) {
  return Convert(gbk, table, GbkEntryOffset);
}

std::string Big5ToGbk(const std::string& big5, std::span<const std::uint8_t> table) {
  return Convert(big5, table, Big5EntryOffset);
}

std::string GbkToBig5(const std::string& gbk, std::span<const std::uint8_t> table) {
  return Convert(gbk, table, GbkEntryOffset);
}

std::string Big5ToGbk(const std::string& big5) { return Big5ToGbk(big5, Big5ToGbkTable()); }

std::string GbkToBig5(const std::string& gbk) { return GbkToBig5(gbk, GbkToBig5Table()); }

}  // namespace san8
