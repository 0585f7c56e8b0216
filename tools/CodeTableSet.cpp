#include "CodeTableSet.h"

#include <fstream>
#include <stdexcept>

namespace san8 {

namespace {

constexpr int kBig5FirstLead = 0xA0;
constexpr int kBig5RowLength = 157;
constexpr int kGbkFirstLead = 0x81;
constexpr int kGbkLastLead = 0xFE;
constexpr int kGbkRowLength = 190;

std::optional<std::string> EntryAt(const std::vector<std::uint8_t>& table,
                                   std::optional<std::size_t> offset) {
  if (!offset) return std::nullopt;
  return std::string{static_cast<char>(table[*offset]), static_cast<char>(table[*offset + 1])};
}

void SetAt(std::vector<std::uint8_t>& table, std::optional<std::size_t> offset,
           const std::string& code) {
  if (!offset || code.size() != 2) {
    throw std::logic_error("code table entry outside the table or not two bytes");
  }
  table[*offset] = static_cast<std::uint8_t>(code[0]);
  table[*offset + 1] = static_cast<std::uint8_t>(code[1]);
}

template <typename OffsetOf>
std::string Convert(const std::vector<std::uint8_t>& table, const std::string& text,
                    OffsetOf offsetOf) {
  std::string out = text;
  std::size_t i = 0;
  while (i + 1 < out.size()) {
    const auto offset = offsetOf(static_cast<std::uint8_t>(text[i]),
                                 static_cast<std::uint8_t>(text[i + 1]));
    if (offset) {
      out[i] = static_cast<char>(table[*offset]);
      out[i + 1] = static_cast<char>(table[*offset + 1]);
      i += 2;
    } else {
      ++i;
    }
  }
  return out;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    throw std::runtime_error("无法写入码表文件：" + path.string());
  }
}

}  // namespace

CodeTableSet::CodeTableSet() : big5ToGbk_(kBig5ToGbkSize, 0), gbkToBig5_(kGbkToBig5Size, 0) {}

std::optional<std::size_t> CodeTableSet::Big5EntryOffset(std::uint8_t lead, std::uint8_t trail) {
  if (lead < kBig5FirstLead) return std::nullopt;
  int t;
  if (trail >= 0x40 && trail <= 0x7E) {
    t = trail - 0x40;
  } else if (trail >= 0xA1 && trail <= 0xFE) {
    t = trail - 0x62;
  } else {
    return std::nullopt;
  }
  const long e = static_cast<long>(lead - kBig5FirstLead) * kBig5RowLength + t;
  const long offset = 2 * e - 1;
  // Byte 0 and everything past the last entry are never read.
  if (offset < 0 || offset + 1 >= static_cast<long>(kBig5ToGbkSize)) return std::nullopt;
  return static_cast<std::size_t>(offset);
}

std::optional<std::size_t> CodeTableSet::GbkEntryOffset(std::uint8_t lead, std::uint8_t trail) {
  if (lead < kGbkFirstLead || lead > kGbkLastLead) return std::nullopt;
  int t;
  if (trail >= 0x40 && trail <= 0x7E) {
    t = trail - 0x40;
  } else if (trail >= 0x80 && trail <= 0xFE) {
    t = trail - 0x41;
  } else {
    return std::nullopt;
  }
  return static_cast<std::size_t>(2 * ((lead - kGbkFirstLead) * kGbkRowLength + t));
}

std::optional<std::string> CodeTableSet::Big5ToGbkEntry(std::uint8_t lead,
                                                        std::uint8_t trail) const {
  return EntryAt(big5ToGbk_, Big5EntryOffset(lead, trail));
}

std::optional<std::string> CodeTableSet::GbkToBig5Entry(std::uint8_t lead,
                                                        std::uint8_t trail) const {
  return EntryAt(gbkToBig5_, GbkEntryOffset(lead, trail));
}

void CodeTableSet::SetBig5ToGbkEntry(std::uint8_t lead, std::uint8_t trail,
                                     const std::string& code) {
  SetAt(big5ToGbk_, Big5EntryOffset(lead, trail), code);
}

void CodeTableSet::SetGbkToBig5Entry(std::uint8_t lead, std::uint8_t trail,
                                     const std::string& code) {
  SetAt(gbkToBig5_, GbkEntryOffset(lead, trail), code);
}

std::string CodeTableSet::Big5ToGbk(const std::string& big5) const {
  return Convert(big5ToGbk_, big5, &Big5EntryOffset);
}

std::string CodeTableSet::GbkToBig5(const std::string& gbk) const {
  return Convert(gbkToBig5_, gbk, &GbkEntryOffset);
}

void CodeTableSet::WriteTo(const std::filesystem::path& folder) const {
  WriteFile(folder / kBig5ToGbkFileName, big5ToGbk_);
  WriteFile(folder / kGbkToBig5FileName, gbkToBig5_);
}

}  // namespace san8
