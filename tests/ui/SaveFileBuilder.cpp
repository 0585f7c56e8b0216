/*
 * Builds a save image in passes whose order matters: seeded noise everywhere, then a zero first
 * byte per slot, then the given characters encoded over their slots.
 */
#include "SaveFileBuilder.h"

#include <algorithm>
#include <random>

#include "CharacterFileAccess.h"
#include "RecordBytes.h"
#include "RecordCodec.h"

namespace san8::test {

namespace {
constexpr std::size_t kTailBytes = 100;
}

std::vector<std::uint8_t> SaveFileBuilder::Bytes(const std::vector<SampleCharacter>& characters,
                                                 unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(layout::kSlotAreaEnd) + kTailBytes);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(byte(random));
  // Left random, about 255 in 256 slots would start with a nonzero byte and not count as empty.
  for (std::int32_t slot = 0; slot < layout::kSlotCount; ++slot) {
    bytes[static_cast<std::size_t>(layout::SlotOffset(slot))] = 0;
  }

  for (const SampleCharacter& character : characters) {
    const auto at = static_cast<std::ptrdiff_t>(layout::SlotOffset(character.slot));
    // Encoding over the slot's present bytes, not a blank record, keeps the noise wherever
    // EncodeRecord writes nothing.
    CharacterRecord record = SlotRecord(bytes, character.slot);
    EncodeRecord(character.Values(), record);
    std::copy(record.begin(), record.end(), bytes.begin() + at);
  }
  return bytes;
}

}  // namespace san8::test
