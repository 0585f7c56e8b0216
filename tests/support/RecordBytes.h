#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "CharacterFileAccess.h"
#include "CharacterRecord.h"

namespace san8::test {

// The record in `slot` of a data file's bytes.
inline CharacterRecord SlotRecord(const std::vector<std::uint8_t>& bytes, int slot) {
  CharacterRecord record{};
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(layout::SlotOffset(slot)), record.size(),
              record.begin());
  return record;
}

// The bytes of a record, first to last, that the editor does not interpret: a save must keep
// them as the slot held them.
inline constexpr std::pair<long, long> kUninterpretedRanges[] = {
    {15, 25}, {35, 36}, {41, 61}, {66, 116}, {128, 147}};

}  // namespace san8::test
