#include "ConversionTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "TableBytes.h"
#include "TempFolder.h"

namespace san8 {
namespace {

using test::TempFolder;

TEST(ConversionTableTest, OpensOnlyARegularFile) {
  TempFolder folder;
  const auto file = folder.Write("table.txt", Bytes({1, 2}));
  std::filesystem::create_directory(folder.path() / "folder.txt");

  EXPECT_NE(ConversionTable::Open(file), nullptr);
  EXPECT_EQ(ConversionTable::Open(folder.path() / "absent.txt"), nullptr);
  EXPECT_EQ(ConversionTable::Open(folder.path() / "folder.txt"), nullptr);
}

// Lookups run one after another on the same stream, so a failed one must not spoil the next.
TEST(ConversionTableTest, ReadsBothBytesOrLeavesTheEntryUntouched) {
  struct Case {
    long offset;
    bool read;
    std::vector<std::uint8_t> expected;  // for a failed read: the untouched filler
  };
  const Case cases[] = {
      {0, true, {10, 11}},       // first entry
      {7, true, {17, 18}},       // entry ending at the last byte
      {8, false, {0xEE, 0xEE}},  // one byte left
      {3, true, {13, 14}},       // after a short read, backwards
      {9, false, {0xEE, 0xEE}},  // past the end
      {-1, false, {0xEE, 0xEE}},
      {LONG_MIN, false, {0xEE, 0xEE}},
      {LONG_MAX, false, {0xEE, 0xEE}},
      {5, true, {15, 16}},
  };
  TempFolder folder;
  auto table = ConversionTable::Open(
      folder.Write("table.txt", Bytes({10, 11, 12, 13, 14, 15, 16, 17, 18})));
  ASSERT_NE(table, nullptr);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    std::uint8_t out[2] = {0xEE, 0xEE};
    EXPECT_EQ(table->ReadEntry(c.offset, out), c.read);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 2), c.expected);
  }
}

}  // namespace
}  // namespace san8
