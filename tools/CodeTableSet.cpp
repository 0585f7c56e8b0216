/*
 * Holds the two tables as flat byte vectors and turns pair lookups into offsets through
 * TableLayout.h. Reads and writes of entries go through EntryAt and SetAt, so both tables share
 * the same bounds rule. Whole-text conversion is handed to the free functions of TextConversion.h,
 * which work on the current bytes, so an entry changed by a setter takes effect in the next
 * conversion.
 */
#include "CodeTableSet.h"

#include <fstream>
#include <span>
#include <stdexcept>

#include "CodeTables.h"
#include "TableLayout.h"
#include "TextConversion.h"

namespace san8 {

namespace {

// An entry is two adjacent bytes, lead first. A missing offset is passed on as an empty result
// instead of being an error, unlike in SetAt.
std::optional<std::string> EntryAt(const std::vector<std::uint8_t>& table,
                                   std::optional<std::size_t> offset) {
  if (!offset) return std::nullopt;
  return std::string{static_cast<char>(table[*offset]), static_cast<char>(table[*offset + 1])};
}

// Checks before it writes, so a refused call leaves the table as it was.
void SetAt(std::vector<std::uint8_t>& table, std::optional<std::size_t> offset,
           const std::string& code) {
  if (!offset || code.size() != 2) {
    throw std::logic_error("code table entry outside the table or not two bytes");
  }
  table[*offset] = static_cast<std::uint8_t>(code[0]);
  table[*offset + 1] = static_cast<std::uint8_t>(code[1]);
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing comes before the check because buffered bytes may reach the disk only then; a failed
  // open or write also shows in the same stream state.
  out.close();
  if (!out) {
    throw std::runtime_error("无法写入码表文件：" + path.string());
  }
}

}  // namespace

CodeTableSet::CodeTableSet()
    : big5ToGbk_(kBig5ToGbkTableSize, 0), gbkToBig5_(kGbkToBig5TableSize, 0) {}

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
  // The san8:: prefix is needed: inside the class the plain name finds the member function, which
  // hides the free one. The span lends the table without copying it.
  return san8::Big5ToGbk(big5, std::span<const std::uint8_t>(big5ToGbk_));
}

std::string CodeTableSet::GbkToBig5(const std::string& gbk) const {
  return san8::GbkToBig5(gbk, std::span<const std::uint8_t>(gbkToBig5_));
}

// The folder must already exist, as opening a stream creates no directories. If the second write
// fails, the first file stays behind.
void CodeTableSet::WriteTo(const std::filesystem::path& folder) const {
  WriteFile(folder / kBig5ToGbkTableName, big5ToGbk_);
  WriteFile(folder / kGbkToBig5TableName, gbkToBig5_);
}

}  // namespace san8
