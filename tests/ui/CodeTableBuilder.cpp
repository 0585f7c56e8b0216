#include "CodeTableBuilder.h"

#include "BinaryFile.h"
#include "CodeTables.h"
#include "Encoding.h"

namespace san8::test {

namespace {

constexpr std::size_t kBig5TableSize = 29515;
constexpr std::size_t kGbkTableSize = 47880;

unsigned Byte(const std::string& pair, std::size_t i) {
  return static_cast<unsigned char>(pair.at(i));
}

// Where a Big5 pair's entry lies in the Big5-to-GBK table: odd offsets, rows from 0xA0.
std::size_t Big5Offset(const std::string& pair) {
  const unsigned lead = Byte(pair, 0);
  const unsigned trail = Byte(pair, 1);
  const unsigned t = trail <= 0x7E ? trail - 0x40 : trail - 0x62;
  return 2 * ((lead - 0xA0) * 157 + t) - 1;
}

// Where a GBK pair's entry lies in the GBK-to-Big5 table.
std::size_t GbkOffset(const std::string& pair) {
  const unsigned lead = Byte(pair, 0);
  const unsigned trail = Byte(pair, 1);
  const unsigned t = trail <= 0x7E ? trail - 0x40 : trail - 0x41;
  return 2 * ((lead - 0x81) * 190 + t);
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

  std::string big5(kBig5TableSize, '\0');
  for (std::size_t offset = 1; offset + 1 < kBig5TableSize; offset += 2) {
    big5.replace(offset, 2, gbkQuestion);
  }
  for (const Entry& entry : big5ToGbk_) big5.replace(Big5Offset(entry.from), 2, entry.to);

  std::string gbk(kGbkTableSize, '\0');
  for (std::size_t offset = 0; offset + 1 < kGbkTableSize; offset += 2) {
    gbk.replace(offset, 2, big5Question);
  }
  // Later entries win, so Back() after Pair() overrides the way back.
  for (const Entry& entry : gbkToBig5_) gbk.replace(GbkOffset(entry.from), 2, entry.to);

  BinaryFile::Write(folder / kBig5ToGbkTableName, big5);
  BinaryFile::Write(folder / kGbkToBig5TableName, gbk);
}

}  // namespace san8::test
