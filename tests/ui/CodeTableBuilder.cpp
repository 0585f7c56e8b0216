/*
 * Keeps each pair of characters as encoded bytes and lays them over a filler when the tables are
 * written. Pair() and Back() only collect, and a character that cannot be encoded throws there.
 * Write() builds both tables in memory first, so a character without a table entry throws before
 * either file is written.
 */
#include "CodeTableBuilder.h"

#include <stdexcept>

#include "BinaryFile.h"
#include "CodeTables.h"
#include "Encoding.h"
#include "TableLayout.h"

namespace san8::test {

namespace {

// at() throws when the character encoded to fewer bytes, as an ASCII letter does at index 1.
std::uint8_t Byte(const std::string& pair, std::size_t i) {
  return static_cast<std::uint8_t>(pair.at(i));
}

// A character the table keeps no entry for is a mistake in the test, not a silent no-op.
std::size_t Offset(std::optional<std::size_t> offset, const std::string& pair) {
  if (!offset) throw std::invalid_argument("no code-table entry for \"" + pair + "\"");
  return *offset;
}

std::size_t Big5Offset(const std::string& pair) {
  return Offset(Big5EntryOffset(Byte(pair, 0), Byte(pair, 1)), pair);
}

std::size_t GbkOffset(const std::string& pair) {
  return Offset(GbkEntryOffset(Byte(pair, 0), Byte(pair, 1)), pair);
}

}  // namespace

CodeTableBuilder& CodeTableBuilder::Pair(const std::string& traditional,
                                         const std::string& simplified) {
  big5ToGbk_.push_back({Encoding::Big5(traditional), Encoding::Gbk(simplified)});
  return Back(simplified, traditional);
}

CodeTableBuilder& CodeTableBuilder::Back(const std::string& simplified,
                                         const std::string& traditional) {
  gbkToBig5_.push_back({Encoding::Gbk(simplified), Encoding::Big5(traditional)});
  return *this;
}

void CodeTableBuilder::Write(const std::filesystem::path& folder) const {
  const std::string gbkQuestion = Encoding::Gbk("？");
  const std::string big5Question = Encoding::Big5("？");

  std::string big5(kBig5ToGbkTableSize, '\0');
  // Entries start at offset 1 here, so byte 0 stays zero; the bound keeps the two-byte replace
  // inside the table.
  for (std::size_t offset = 1; offset + 1 < kBig5ToGbkTableSize; offset += 2) {
    big5.replace(offset, 2, gbkQuestion);
  }
  // entry.to must be two bytes as well: another length would shift the entries behind it.
  for (const Entry& entry : big5ToGbk_) big5.replace(Big5Offset(entry.from), 2, entry.to);

  std::string gbk(kGbkToBig5TableSize, '\0');
  for (std::size_t offset = 0; offset + 1 < kGbkToBig5TableSize; offset += 2) {
    gbk.replace(offset, 2, big5Question);
  }
  // Later entries win, so Back() after Pair() overrides the way back.
  for (const Entry& entry : gbkToBig5_) gbk.replace(GbkOffset(entry.from), 2, entry.to);

  BinaryFile::Write(folder / kBig5ToGbkTableName, big5);
  BinaryFile::Write(folder / kGbkToBig5TableName, gbk);
}

}  // namespace san8::test
