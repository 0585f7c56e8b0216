#include "TableLayout.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "OffsetCases.h"

namespace san8 {
namespace {

struct Layout {
  const char* name;
  std::optional<std::size_t> (*offsetOf)(std::uint8_t lead, std::uint8_t trail);
  std::span<const OffsetCase> cases;
  std::size_t tableSize;
  std::size_t firstEntryByte;  // the bytes before it belong to no entry
};
void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

const Layout kLayouts[] = {
    {"Big5ToGbk", &Big5EntryOffset, kBig5OffsetCases, kBig5ToGbkTableSize, 1},
    {"GbkToBig5", &GbkEntryOffset, kGbkOffsetCases, kGbkToBig5TableSize, 0},
};

class TableLayoutTest : public ::testing::TestWithParam<Layout> {};

TEST_P(TableLayoutTest, GivesTheWorkedOffsets) {
  for (const OffsetCase& c : GetParam().cases) {
    EXPECT_EQ(GetParam().offsetOf(c.lead, c.trail), c.offset) << ::testing::PrintToString(c);
  }
}

// Every pair with an entry owns two bytes of its own, and together the entries fill the table
// from its first entry byte to its end: the table sizes are exactly what the layout needs.
TEST_P(TableLayoutTest, EntriesFillTheTableOnce) {
  const Layout& layout = GetParam();
  std::vector<int> owners(layout.tableSize, 0);
  for (int lead = 0; lead <= 0xFF; ++lead) {
    for (int trail = 0; trail <= 0xFF; ++trail) {
      const auto offset =
          layout.offsetOf(static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail));
      if (!offset) continue;
      ASSERT_LE(*offset + 2, layout.tableSize) << std::hex << lead << ' ' << trail;
      ++owners[*offset];
      ++owners[*offset + 1];
    }
  }
  for (std::size_t i = 0; i < owners.size(); ++i) {
    ASSERT_EQ(owners[i], i < layout.firstEntryByte ? 0 : 1) << "byte " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TableLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace san8
