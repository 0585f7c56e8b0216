#pragma once

// Worked entry offsets of both code-table layouts. The layout tests check them against
// TableLayout, and the conversion tests convert each pair alone over a table whose entries
// spell their own offsets.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>

namespace san8 {

struct OffsetCase {
  std::uint8_t lead;
  std::uint8_t trail;
  std::optional<std::size_t> offset;  // none: the pair has no entry
};

inline void PrintTo(const OffsetCase& c, std::ostream* os) {
  *os << std::hex << std::uppercase << int{c.lead} << ' ' << int{c.trail} << std::dec;
}

// Big5: 2e - 1 with e = (lead - A0) * 157 + t, t counting the trails 40..7E and then A1..FE.
inline const OffsetCase kBig5OffsetCases[] = {
    {0xA4, 0x40, 1255},
    {0xA4, 0xA1, 1381},
    {0xA0, 0x41, 1},
    {0xA0, 0xFE, 311},
    {0xA1, 0x40, 313},
    {0xA4, 0x7E, 1379},
    {0xA4, 0xFE, 1567},
    {0xFD, 0xFE, 29513},
    {0xA4, 'A', 1257},  // an ASCII letter is a trail byte
    // A0 40 would sit at -1; lead bytes FE and FF lie past the end of the table.
    {0xA0, 0x40, std::nullopt},
    {0xFE, 0x40, std::nullopt},
    {0xFE, 0xFE, std::nullopt},
    {0xFF, 0xA1, std::nullopt},
    // No lead byte, or no trail byte.
    {0x9F, 0x40, std::nullopt},
    {0x9F, 0xA1, std::nullopt},
    {0xA4, 0x3F, std::nullopt},
    {0xA4, 0x7F, std::nullopt},
    {0xA4, 0x80, std::nullopt},
    {0xA4, 0xA0, std::nullopt},
    {0xA4, 0xFF, std::nullopt},
};

// GBK: 2e with e = (lead - 81) * 190 + t, t counting the trails 40..7E and then 80..FE.
inline const OffsetCase kGbkOffsetCases[] = {
    {0x81, 0x40, 0},
    {0x81, 0x7E, 124},
    {0x81, 0x80, 126},
    {0x81, 0xFE, 378},
    {0x82, 0x40, 380},
    {0xFE, 0x40, 47500},
    {0xFE, 0xFE, 47878},  // the last entry
    {0x81, 'A', 2},       // an ASCII letter is a trail byte
    // No lead byte, or no trail byte (7F takes no position).
    {0x80, 0x40, std::nullopt},
    {0xFF, 0x40, std::nullopt},
    {0x81, 0x3F, std::nullopt},
    {0x81, 0x7F, std::nullopt},
    {0x81, 0xFF, std::nullopt},
};

}  // namespace san8
