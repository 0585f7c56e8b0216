#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "CharacterFileAccess.h"
#include "CharacterRecord.h"
#include "CharacterValues.h"
#include "RecordCodec.h"

namespace san8::test {

// The one maker of the game's data files for the tests: every byte the editor does not own is
// noise (the header, the empty slots behind their zero first byte, the unread bytes of each
// record, a tail after the slots), so a save that touches more than it should cannot go
// unnoticed. Needs only the charfile headers, which every folder that uses it links.
class SaveFileMaker {
 public:
  // The game's layout with `tail` bytes after the slots, each byte from `next()`; every slot is
  // empty.
  template <class Next>
  static std::vector<std::uint8_t> Noise(std::size_t tail, Next next) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(layout::kSlotAreaEnd) + tail);
    for (std::uint8_t& byte : bytes) byte = next();
    for (std::int32_t slot = 0; slot < layout::kSlotCount; ++slot) {
      bytes[static_cast<std::size_t>(layout::SlotOffset(slot))] = 0;
    }
    return bytes;
  }
  // The same, each byte drawn from `random`, which goes on from there for the test's own use.
  static std::vector<std::uint8_t> Noise(std::size_t tail, std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    return Noise(tail, [&] { return static_cast<std::uint8_t>(byte(random)); });
  }

  // A file of `characters` (each with its `slot` and its `Values()`) over noise from a
  // std::mt19937 seeded with `seed`, with `tail` bytes after the slots.
  template <class Characters>
  static std::vector<std::uint8_t> Of(const Characters& characters, unsigned seed,
                                      std::size_t tail = 100) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes = Noise(tail, random);
    for (const auto& character : characters) Put(bytes, character.slot, character.Values());
    return bytes;
  }

  // Puts a character into its slot over the noise there: the bytes the record does not
  // interpret stay as they were.
  static void Put(std::vector<std::uint8_t>& bytes, std::int32_t slot,
                  const CharacterValues& values) {
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(layout::SlotOffset(slot));
    CharacterRecord record{};
    std::copy_n(at, record.size(), record.begin());
    EncodeRecord(values, record);
    std::copy(record.begin(), record.end(), at);
  }
};

}  // namespace san8::test
