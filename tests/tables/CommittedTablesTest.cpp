// The committed tables in data/ must be exactly what the generator makes, and hold the layout the
// editor reads.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using san8::test::BinaryFile;

struct TableFile {
  const char* name;
  std::size_t size;
  std::size_t firstEntryByte;  // bytes before it are never read
};
void PrintTo(const TableFile& t, std::ostream* os) { *os << t.name; }

const TableFile kTables[] = {
    {"pureBig52GBKSbyOrder.txt", 29515, 1},
    {"pureGBK2Big5byOrder.txt", 47880, 0},
};

class CommittedTable : public testing::TestWithParam<TableFile> {
 protected:
  std::vector<std::uint8_t> Committed() const {
    return BinaryFile::Read(fs::path(SAN8_COMMITTED_TABLES) / GetParam().name);
  }
};

TEST_P(CommittedTable, HasItsLayoutSize) { EXPECT_EQ(Committed().size(), GetParam().size); }

TEST_P(CommittedTable, NoEntryHoldsAZeroByte) {
  const auto bytes = Committed();
  ASSERT_EQ(bytes.size(), GetParam().size);
  for (std::size_t i = GetParam().firstEntryByte; i < bytes.size(); ++i) {
    ASSERT_NE(bytes[i], 0) << "offset " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, CommittedTable, testing::ValuesIn(kTables),
                         [](const auto& info) {
                           return std::string(info.param.name).substr(4, 8);
                         });

TEST(CommittedBig5Table, ByteZeroIsZero) {
  const auto bytes =
      BinaryFile::Read(fs::path(SAN8_COMMITTED_TABLES) / "pureBig52GBKSbyOrder.txt");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], 0);
}

TEST(CommittedTables, AreWhatTheGeneratorMakes) {
  const san8::test::TempFolder temp;
  const fs::path& folder = temp.path();

  const std::string command = std::string("'") + SAN8_GENERATOR + "' '" + SAN8_NAMES_LIST +
                              "' '" + folder.string() + "' > '" + (folder / "log").string() + "'";
  const int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << command;

  for (const TableFile& table : kTables) {
    const auto generated = BinaryFile::Read(folder / table.name);
    const auto committed = BinaryFile::Read(fs::path(SAN8_COMMITTED_TABLES) / table.name);
    ASSERT_EQ(generated.size(), table.size) << table.name;
    ASSERT_EQ(committed.size(), generated.size()) << table.name;
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < generated.size(); ++i) {
      if (generated[i] != committed[i] && differing++ == 0) first = i;
    }
    EXPECT_EQ(differing, 0u) << table.name << " differs first at offset " << first
                             << "; regenerate with the regenerate_code_tables target";
  }
}

}  // namespace
