#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace san8 {

// The bytes of both code tables in memory, laid out as TableLayout.h places the entries.
class CodeTableSet {
 public:
  // Both tables of their full size, every byte zero.
  CodeTableSet();

  // The two bytes of a pair's entry; nothing when the pair has none.
  std::optional<std::string> Big5ToGbkEntry(std::uint8_t lead, std::uint8_t trail) const;
  std::optional<std::string> GbkToBig5Entry(std::uint8_t lead, std::uint8_t trail) const;
  // `code` must be two bytes and the pair must have an entry.
  void SetBig5ToGbkEntry(std::uint8_t lead, std::uint8_t trail, const std::string& code);
  void SetGbkToBig5Entry(std::uint8_t lead, std::uint8_t trail, const std::string& code);

  // The editor's own conversions (TextConversion.h) over these bytes.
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
