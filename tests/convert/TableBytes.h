#pragma once

// Byte strings for the conversion tests: literal byte lists, and synthetic tables whose
// entries spell their own offsets so that the result of a lookup shows which bytes were read.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace san8 {

inline std::string Bytes(std::initializer_list<unsigned> values) {
  std::string s;
  for (unsigned v : values) s.push_back(static_cast<char>(v));
  return s;
}

// The same bytes as a table in memory.
inline std::span<const std::uint8_t> AsTable(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// The two bytes that an entry starting at offset `o` holds in a spelled table: o, big-endian.
inline std::string Spell(unsigned o) { return Bytes({(o >> 8) & 0xFF, o & 0xFF}); }

// A table of `size` bytes whose entries, starting at every offset of the parity `first_parity`,
// spell their own offsets. The Big5-to-GBK table's entries start at odd offsets, the
// GBK-to-Big5 table's at even ones.
inline std::string SpelledTable(std::size_t size, unsigned first_parity) {
  std::string table(size, '\0');
  for (std::size_t k = 0; k < size; ++k) {
    const bool starts_entry = (k % 2) == first_parity;
    if (!starts_entry && k == 0) continue;  // byte 0 of an odd-aligned table belongs to no entry
    const std::size_t entry = starts_entry ? k : k - 1;
    table[k] = static_cast<char>(starts_entry ? (entry >> 8) & 0xFF : entry & 0xFF);
  }
  return table;
}

inline std::string SpelledBig5Table(std::size_t size) { return SpelledTable(size, 1); }
inline std::string SpelledGbkTable(std::size_t size) { return SpelledTable(size, 0); }

}  // namespace san8
