#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CharacterValues.h"

namespace san8::test {

// A data file in the game's layout: a header, 128 slots and some bytes beyond them, all random
// except that the chosen slots hold a character and every other slot starts with a zero.
// Each character's names and values are made from its slot number, so every slot differs.
class SaveFileFixture {
 public:
  static constexpr long kHeaderSize = 24;
  static constexpr int kSlotCount = 128;
  static constexpr long kSlotSize = 148;
  static constexpr long kTrailingSize = 37;
  static constexpr long SlotOffset(int slot) { return kHeaderSize + kSlotSize * slot; }

  SaveFileFixture(const std::filesystem::path& folder, const std::vector<int>& occupied,
                  const std::filesystem::path& name = "svd_sys.sav", unsigned seed = 1);

  const std::filesystem::path& path() const { return path_; }

  // The character stored in an occupied slot.
  const CharacterValues& Values(int slot) const { return values_.at(slot); }
  // Surname followed by given name: the list's text for that slot.
  std::string FullName(int slot) const;

  // The file as it is on disk now.
  std::vector<unsigned char> Bytes() const;
  std::vector<unsigned char> SlotBytes(int slot) const;
  // Changes one byte on disk in place, as the game would.
  void PatchByte(long offset, unsigned char value) const;

  static CharacterValues ValuesForSlot(int slot);

 private:
  std::filesystem::path path_;
  std::map<int, CharacterValues> values_;
};

}  // namespace san8::test
