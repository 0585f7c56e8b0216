#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace san8 {

// The bytes of both code tables in memory, in the layout the editor reads from the files:
//  - Big5 → GBK: the pair (lead, trail) with lead ≥ 0xA0 and trail in 0x40..0x7E or 0xA1..0xFE
//    has entry e = (lead − 0xA0) × 157 + t at offset 2e − 1; only offsets 1..29514 are used,
//    byte 0 is never read.
//  - GBK → Big5: the pair with lead 0x81..0xFE and trail in 0x40..0x7E or 0x80..0xFE has entry
//    e = (lead − 0x81) × 190 + t at offset 2e.
class CodeTableSet {
 public:
  static constexpr std::size_t kBig5ToGbkSize = 29515;
  static constexpr std::size_t kGbkToBig5Size = 47880;
  static constexpr const char* kBig5ToGbkFileName = "pureBig52GBKSbyOrder.txt";
  static constexpr const char* kGbkToBig5FileName = "pureGBK2Big5byOrder.txt";

  // Both tables of their full size, every byte zero.
  CodeTableSet();

  // Offset of the pair's first entry byte, or nothing when the editor converts no such pair.
  static std::optional<std::size_t> Big5EntryOffset(std::uint8_t lead, std::uint8_t trail);
  static std::optional<std::size_t> GbkEntryOffset(std::uint8_t lead, std::uint8_t trail);

  // The two bytes of a pair's entry; nothing when the pair has none.
  std::optional<std::string> Big5ToGbkEntry(std::uint8_t lead, std::uint8_t trail) const;
  std::optional<std::string> GbkToBig5Entry(std::uint8_t lead, std::uint8_t trail) const;
  // `code` must be two bytes and the pair must have an entry.
  void SetBig5ToGbkEntry(std::uint8_t lead, std::uint8_t trail, const std::string& code);
  void SetGbkToBig5Entry(std::uint8_t lead, std::uint8_t trail, const std::string& code);

  // The editor's conversions over these bytes: a pair with an entry is replaced, every other
  // byte passes unchanged.
  std::string Big5ToGbk(const std::string& big5) const;
  std::string GbkToBig5(const std::string& gbk) const;

  const std::vector<std::uint8_t>& Big5ToGbkBytes() const { return big5ToGbk_; }
  const std::vector<std::uint8_t>& GbkToBig5Bytes() const { return gbkToBig5_; }

  // Writes both files into `folder`; throws with a readable message on failure.
  void WriteTo(const std::filesystem::path& folder) const;

 private:
  std::vector<std::uint8_t> big5ToGbk_;
  std::vector<std::uint8_t> gbkToBig5_;
};

}  // namespace san8
