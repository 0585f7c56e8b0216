/*
 * Makes a data file whose characters follow from their slot numbers, so a test knows what to
 * expect. The constructor builds the bytes in memory, writes them once and keeps the values.
 * Values and FullName answer from those, while Bytes and SlotBytes read the disk on each call and
 * so see later changes.
 */
#include "SaveFileFixture.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>

#include "BinaryFile.h"
#include "SaveFileMaker.h"

namespace san8::test {

// Slot 7 gives S7, G7, C7 and abilities 7, 93, -7, 0; its skills repeat the slot's seven low bits.
CharacterValues SaveFileFixture::ValuesForSlot(int slot) {
  CharacterValues v;
  v.surname = "S" + std::to_string(slot);
  v.given_name = "G" + std::to_string(slot);
  v.courtesy_name = "C" + std::to_string(slot);
  v.abilities = {slot % 101, 100 - slot % 101, -(slot % 50), (slot % 7) * 10};
  for (std::size_t k = 0; k < v.skills.size(); ++k) v.skills[k] = ((slot >> (k % 7)) & 1) != 0;
  for (std::size_t k = 0; k < v.tactics.size(); ++k)
    v.tactics[k] = (slot + static_cast<int>(k)) % 7;
  return v;
}

SaveFileFixture::SaveFileFixture(const std::filesystem::path& folder,
                                 const std::vector<int>& occupied,
                                 const std::filesystem::path& name, unsigned seed)
    : path_(folder / name) {
  std::mt19937 random(seed);
  // The noise comes first because the characters are put over it; the same seed repeats it.
  std::vector<std::uint8_t> bytes = SaveFileMaker::Noise(kTrailingSize, random);
  for (int slot : occupied) {
    values_[slot] = ValuesForSlot(slot);
    SaveFileMaker::Put(bytes, slot, values_[slot]);
  }
  BinaryFile::Write(path_, bytes);
}

std::string SaveFileFixture::FullName(int slot) const {
  return Values(slot).surname + Values(slot).given_name;
}

std::vector<unsigned char> SaveFileFixture::Bytes() const { return BinaryFile::Read(path_); }

std::vector<unsigned char> SaveFileFixture::SlotBytes(int slot) const {
  const std::vector<unsigned char> all = Bytes();
  return std::vector<unsigned char>(all.begin() + SlotOffset(slot),
                                    all.begin() + SlotOffset(slot) + kSlotSize);
}

void SaveFileFixture::PatchByte(long offset, unsigned char value) const {
  // Opened for reading too, because out alone would empty the file.
  std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(offset);
  file.put(static_cast<char>(value));
  // Sends the byte out before the check, so a failed write shows in the stream's state.
  file.flush();
  if (!file) throw std::runtime_error("cannot change " + path_.string());
}

}  // namespace san8::test
