#include "TextConversion.h"

#include <cstdint>
#include <optional>

#include "CodeTables.h"

namespace san8 {
namespace {

// Entries of the Big5-to-GBK table sit at odd offsets, and only those up to here are used.
constexpr long kBig5LastEntryEnd = 29514;

// Offset of the table entry for a Big5 pair, or none when the pair is not converted.
std::optional<long> Big5EntryOffset(std::uint8_t lead, std::uint8_t trail) {
  if (lead < 0xA0) return std::nullopt;
  long t;
  if (trail >= 0x40 && trail <= 0x7E) {
    t = trail - 0x40;
  } else if (trail >= 0xA1 && trail <= 0xFE) {
    t = trail - 0x62;
  } else {
    return std::nullopt;
  }
  const long e = (lead - 0xA0) * 157L + t;
  const long o = 2 * e - 1;
  // A0 40 would sit at -1, and lead bytes FE and FF lie past the end of the table.
  if (o < 0 || o > kBig5LastEntryEnd) return std::nullopt;
  return o;
}

// Offset of the table entry for a GBK pair, or none when the pair is not converted.
std::optional<long> GbkEntryOffset(std::uint8_t lead, std::uint8_t trail) {
  if (lead < 0x81 || lead > 0xFE) return std::nullopt;
  long t;
  if (trail >= 0x40 && trail <= 0x7E) {
    t = trail - 0x40;
  } else if (trail >= 0x80 && trail <= 0xFE) {
    t = trail - 0x41;  // 0x7F is no trail byte and takes no position
  } else {
    return std::nullopt;
  }
  const long e = (lead - 0x81) * 190L + t;
  return 2 * e;
}

template <typename EntryOffset>
std::string Convert(const std::string& text, ConversionTable* table, EntryOffset entry_offset) {
  std::string out = text;
  if (table == nullptr) return out;
  const std::size_t n = out.size();
  std::size_t i = 0;
  while (i + 1 < n) {
    const auto lead = static_cast<std::uint8_t>(out[i]);
    const auto trail = static_cast<std::uint8_t>(out[i + 1]);
    const std::optional<long> o = entry_offset(lead, trail);
    if (!o) {
      // The trail byte may still lead the next pair.
      i += 1;
      continue;
    }
    std::uint8_t entry[2];
    // A table too short for this entry leaves the pair as it was; it is still a whole
    // character of the source, so it is stepped over like a converted one.
    if (table->ReadEntry(*o, entry)) {
      out[i] = static_cast<char>(entry[0]);
      out[i + 1] = static_cast<char>(entry[1]);
    }
    // Replacement bytes are never tested again.
    i += 2;
  }
  return out;
}

}  // namespace

std::string Big5ToGbk(const std::string& big5, ConversionTable* table) {
  return Convert(big5, table, Big5EntryOffset);
}

std::string GbkToBig5(const std::string& gbk, ConversionTable* table) {
  return Convert(gbk, table, GbkEntryOffset);
}

std::string Big5ToGbk(const std::string& big5) { return Big5ToGbk(big5, Big5ToGbkTable()); }

std::string GbkToBig5(const std::string& gbk) { return GbkToBig5(gbk, GbkToBig5Table()); }

}  // namespace san8
