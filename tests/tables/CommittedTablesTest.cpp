// The committed tables in data/ hold the layout the editor reads. Needs no generator.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "CodeTables.h"
#include "TableLayout.h"

namespace {

namespace fs = std::filesystem;
using san8::test::BinaryFile;

struct TableFile {
  const char* label;
  const char* name;
  std::size_t size;
  std::size_t firstEntryByte;  // the bytes before it are never read
};
void PrintTo(const TableFile& t, std::ostream* os) { *os << t.name; }

const TableFile kTables[] = {
    {"Big5ToGbk", san8::kBig5ToGbkTableName, san8::kBig5ToGbkTableSize, 1},
    {"GbkToBig5", san8::kGbkToBig5TableName, san8::kGbkToBig5TableSize, 0},
};

class CommittedTable : public testing::TestWithParam<TableFile> {};

// The layout's size; zero in every byte before the first entry, and in none after it (no
// character converts to a zero byte, which would cut a name short).
TEST_P(CommittedTable, HoldsTheLayoutTheEditorReads) {
  const TableFile& table = GetParam();
  const std::vector<std::uint8_t> bytes =
      BinaryFile::Read(fs::path(SAN8_COMMITTED_TABLES) / table.name);
  ASSERT_EQ(bytes.size(), table.size);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i < table.firstEntryByte) {
      ASSERT_EQ(bytes[i], 0) << "offset " << i;
    } else {
      ASSERT_NE(bytes[i], 0) << "offset " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, CommittedTable, testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
