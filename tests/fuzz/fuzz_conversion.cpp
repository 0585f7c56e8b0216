// Both conversions over random tables (short ones too), from a file and from memory, against a
// plain in-memory reading of the same rules: same length, same bytes, and nothing undefined from
// a table too short to answer.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ConversionTable.h"
#include "FuzzTempFile.h"
#include "TableLayout.h"
#include "TextConversion.h"

namespace {

// A lookup the table cannot answer in full leaves the pair alone.
std::string Reference(const std::string& text, const std::vector<std::uint8_t>& table, bool big5) {
  std::string w = text;
  std::size_t i = 0;
  while (i + 1 < w.size()) {
    unsigned lead = static_cast<std::uint8_t>(w[i]);
    unsigned trail = static_cast<std::uint8_t>(w[i + 1]);
    long offset = -1;
    if (big5) {
      long t = -1;
      if (trail >= 0x40 && trail <= 0x7E) t = trail - 0x40;
      if (trail >= 0xA1 && trail <= 0xFE) t = trail - 0x62;
      if (lead >= 0xA0 && t >= 0) {
        long o = 2 * ((static_cast<long>(lead) - 0xA0) * 157 + t) - 1;
        if (o >= 0 && o + 2 <= static_cast<long>(san8::kBig5ToGbkTableSize)) offset = o;
      }
    } else {
      long t = -1;
      if (trail >= 0x40 && trail <= 0x7E) t = trail - 0x40;
      if (trail >= 0x80 && trail <= 0xFE) t = trail - 0x41;
      if (lead >= 0x81 && lead <= 0xFE && t >= 0) offset = 2 * ((lead - 0x81) * 190 + t);
    }
    if (offset < 0) {
      i += 1;
      continue;
    }
    if (static_cast<std::size_t>(offset) + 2 <= table.size()) {
      w[i] = static_cast<char>(table[offset]);
      w[i + 1] = static_cast<char>(table[offset + 1]);
    }
    i += 2;
  }
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzTempFile file("table");
  if (size < 2) return 0;
  // The first two bytes say how long the table is; a long table is padded with a pattern so
  // the far entries are reachable without huge inputs.
  std::size_t length = (data[0] | (data[1] << 8)) % 48001;
  data += 2;
  size -= 2;
  std::size_t given = std::min(length, size / 2);
  std::vector<std::uint8_t> table(data, data + given);
  for (std::size_t k = table.size(); k < length; ++k) table.push_back(static_cast<std::uint8_t>(k * 7 + 1));
  std::string text(reinterpret_cast<const char*>(data + given), size - given);

  auto stream = san8::ConversionTable::Open(file.Write(table.data(), table.size()));
  if (!stream) __builtin_trap();
  for (bool big5 : {true, false}) {
    std::string want = Reference(text, table, big5);
    std::string got = big5 ? san8::Big5ToGbk(text, stream.get()) : san8::GbkToBig5(text, stream.get());
    if (got != want) __builtin_trap();
    std::string again = big5 ? san8::Big5ToGbk(text, stream.get()) : san8::GbkToBig5(text, stream.get());
    if (again != got) __builtin_trap();
    // The same bytes in memory convert as the file does.
    const std::span<const std::uint8_t> bytes(table);
    std::string inMemory = big5 ? san8::Big5ToGbk(text, bytes) : san8::GbkToBig5(text, bytes);
    if (inMemory != want) __builtin_trap();
    // No table: the text comes back as it was.
    std::string absent = big5 ? san8::Big5ToGbk(text, nullptr) : san8::GbkToBig5(text, nullptr);
    if (absent != text) __builtin_trap();
  }
  return 0;
}
