#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace san8::test {

// A data file with every one of the 128 slots holding a character, and every byte the editor
// does not own random: the header, the tail, the bytes behind each name's zero, the ability copy.
// The characters cover what the game can hold and the window cannot type: abilities from -128 to
// 127 (bytes 101..127 above the window's 100), tactic nibbles outside 7..13, a surname that runs
// on past its field, a surname that is no whole Big5 text.
class FullRosterFile {
 public:
  // What the export must show for one slot, worked out from how the file was made.
  struct Expected {
    std::array<std::string, 3> names;  // simplified, UTF-8
    std::array<int, 4> abilities;
    std::array<bool, 22> skills;
    std::array<int, 15> tactics;
  };

  // Slots made in a way of their own.
  static constexpr int kRunOnSurnameSlot = 126;   // surname "諸葛X" runs on into the given name
  static constexpr int kBrokenSurnameSlot = 125;  // surname bytes A4 40 A4

  explicit FullRosterFile(const std::filesystem::path& path, unsigned seed = 7);

  const std::filesystem::path& path() const { return path_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  const Expected& expected(int slot) const { return expected_.at(static_cast<std::size_t>(slot)); }
  // The export row the slot must give: slot, names, abilities, skills, tactics.
  std::vector<std::string> Cells(int slot) const;

 private:
  std::filesystem::path path_;
  std::vector<std::uint8_t> bytes_;
  std::vector<Expected> expected_;
};

}  // namespace san8::test
