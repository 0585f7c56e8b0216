#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace san8 {

// Where a character's entry lies in each code-table file. The editor reads the tables and the
// generator writes them through these alone, so the two cannot drift apart.
inline constexpr std::size_t kBig5ToGbkTableSize = 29515;
inline constexpr std::size_t kGbkToBig5TableSize = 47880;

// Offset of the first of the entry's two bytes, or none when no entry is kept for the pair.
std::optional<std::size_t> Big5EntryOffset(std::uint8_t lead, std::uint8_t trail);
std::optional<std::size_t> GbkEntryOffset(std::uint8_t lead, std::uint8_t trail);

}  // namespace san8
