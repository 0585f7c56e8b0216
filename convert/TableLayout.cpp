#include "TableLayout.h"

namespace san8 {

std::optional<std::size_t> Big5EntryOffset(std::uint8_t lead, std::uint8_t trail) {
  if (lead < 0xA0) return std::nullopt;
  long t;
  if (trail >= 0x40 && trail <= 0x7E) {
    t = trail - 0x40;
  } else if (trail >= 0xA1 && trail <= 0xFE) {
    t = trail - 0x62;
  } else {
    return std::nullopt;
  }
  // Entries sit at odd offsets.
  const long offset = 2 * ((lead - 0xA0) * 157L + t) - 1;
  // A0 40 would sit at -1, and lead bytes FE and FF lie past the end of the table.
  if (offset < 0 || offset + 2 > static_cast<long>(kBig5ToGbkTableSize)) return std::nullopt;
  return static_cast<std::size_t>(offset);
}

std::optional<std::size_t> GbkEntryOffset(std::uint8_t lead, std::uint8_t trail) {
  if (lead < 0x81 || lead > 0xFE) return std::nullopt;
  long t;
  if (trail >= 0x40 && trail <= 0x7E) {
    t = trail - 0x40;
  } else if (trail >= 0x80 && trail <= 0xFE) {
    t = trail - 0x41;  // 0x7F is no trail byte and takes no position
  } else {
    return std::nullopt;
  }
  return static_cast<std::size_t>(2 * ((lead - 0x81) * 190L + t));
}

}  // namespace san8
