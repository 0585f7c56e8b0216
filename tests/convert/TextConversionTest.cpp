#include "TextConversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "OffsetCases.h"
#include "TableBytes.h"
#include "TableLayout.h"
#include "TempFolder.h"

namespace san8 {
namespace {

using test::TempFolder;

enum class Direction { kBig5ToGbk, kGbkToBig5 };

// Tables whose entries spell their own offsets, so Spell(o) in a result means "read offset o".
// The Big5 table is longer than its layout (65536 bytes spell every 16-bit offset), so that only
// the offset bound keeps lead bytes FE and FF out; the GBK table has exactly its layout's size.
// Each is open as a file and also held in memory.
class SpelledTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    big5Bytes_ = new std::string(SpelledBig5Table(65536));
    gbkBytes_ = new std::string(SpelledGbkTable(kGbkToBig5TableSize));
    big5_ = ConversionTable::Open(folder_->Write("big5.txt", *big5Bytes_)).release();
    gbk_ = ConversionTable::Open(folder_->Write("gbk.txt", *gbkBytes_)).release();
  }
  static void TearDownTestSuite() {
    delete big5_;
    delete gbk_;
    delete big5Bytes_;
    delete gbkBytes_;
    delete folder_;
  }

  static std::string Convert(Direction direction, const std::string& text) {
    return direction == Direction::kBig5ToGbk ? Big5ToGbk(text, big5_) : GbkToBig5(text, gbk_);
  }
  static std::string ConvertInMemory(Direction direction, const std::string& text) {
    return direction == Direction::kBig5ToGbk ? Big5ToGbk(text, AsTable(*big5Bytes_))
                                              : GbkToBig5(text, AsTable(*gbkBytes_));
  }
  static std::size_t Lookups() { return big5_->LookupCount() + gbk_->LookupCount(); }

  static TempFolder* folder_;
  static std::string* big5Bytes_;
  static std::string* gbkBytes_;
  static ConversionTable* big5_;
  static ConversionTable* gbk_;
};
TempFolder* SpelledTables::folder_ = nullptr;
std::string* SpelledTables::big5Bytes_ = nullptr;
std::string* SpelledTables::gbkBytes_ = nullptr;
ConversionTable* SpelledTables::big5_ = nullptr;
ConversionTable* SpelledTables::gbk_ = nullptr;

constexpr Direction kB2G = Direction::kBig5ToGbk;
constexpr Direction kG2B = Direction::kGbkToBig5;

// ---- Each worked pair of the layouts alone: it turns into the entry at its offset, read once,
// or stays as it was with no read at all.

struct PairAlone {
  Direction direction;
  OffsetCase pair;
};
void PrintTo(const PairAlone& p, std::ostream* os) {
  *os << (p.direction == Direction::kBig5ToGbk ? "Big5 " : "GBK ");
  PrintTo(p.pair, os);
}

std::vector<PairAlone> PairsAlone() {
  std::vector<PairAlone> pairs;
  for (const OffsetCase& c : kBig5OffsetCases) pairs.push_back({kB2G, c});
  for (const OffsetCase& c : kGbkOffsetCases) pairs.push_back({kG2B, c});
  return pairs;
}

class PairAloneCases : public SpelledTables, public ::testing::WithParamInterface<PairAlone> {};

TEST_P(PairAloneCases, TurnsIntoItsEntryOrStays) {
  const auto& [direction, c] = GetParam();
  const std::string input = Bytes({c.lead, c.trail});
  const std::size_t before = Lookups();
  const std::string result = Convert(direction, input);
  EXPECT_EQ(result, c.offset ? Spell(static_cast<unsigned>(*c.offset)) : input);
  EXPECT_EQ(Lookups() - before, c.offset ? 1u : 0u);
  EXPECT_EQ(ConvertInMemory(direction, input), result);
}

INSTANTIATE_TEST_SUITE_P(TextConversion, PairAloneCases, ::testing::ValuesIn(PairsAlone()),
                         [](const auto& info) {
                           const PairAlone& p = info.param;
                           char hex[8];
                           std::snprintf(hex, sizeof hex, "%02X%02X", p.pair.lead, p.pair.trail);
                           return std::string(p.direction == kB2G ? "Big5" : "Gbk") + hex;
                         });

// ---- Texts of several bytes.

struct ConversionCase {
  const char* name;
  Direction direction;
  std::string input;
  std::string expected;
  std::size_t lookups;  // table reads the conversion may make
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class ConversionCases : public SpelledTables,
                        public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionCases, ConvertsExactlyThePairsOfTheSourceEncoding) {
  const ConversionCase& c = GetParam();
  const std::size_t before = Lookups();
  const std::string result = Convert(c.direction, c.input);
  EXPECT_EQ(result, c.expected);
  EXPECT_EQ(result.size(), c.input.size());
  EXPECT_EQ(Lookups() - before, c.lookups);
  EXPECT_EQ(ConvertInMemory(c.direction, c.input), c.expected);
}

const ConversionCase kCases[] = {
    // Nothing to pair: no table is read.
    {"Big5Empty", kB2G, "", "", 0},
    {"GbkEmpty", kG2B, "", "", 0},
    {"Big5OneLeadByte", kB2G, Bytes({0xA4}), Bytes({0xA4}), 0},
    {"GbkOneLeadByte", kG2B, Bytes({0x81}), Bytes({0x81}), 0},
    {"Big5Ascii", kB2G, "Zhang Fei, 1~2", "Zhang Fei, 1~2", 0},
    {"GbkAscii", kG2B, "Zhao Yun @ [x]", "Zhao Yun @ [x]", 0},

    // A failed trail moves the pairing on by one byte.
    {"Big5PairingShifts", kB2G, Bytes({0xA4, 0xA0, 0xA4, 0x40}),
     Bytes({0xA4}) + Spell(131) + Bytes({0x40}), 1},
    {"GbkNoPairAfterShift", kG2B, Bytes({0x81, 0x7F, 0x41}), Bytes({0x81, 0x7F, 0x41}), 0},

    // A lead byte that stands last keeps its value.
    {"Big5LastLeadStays", kB2G, Bytes({0xA4, 0x40, 0xA4}), Spell(1255) + Bytes({0xA4}), 1},
    {"GbkLastLeadStays", kG2B, Bytes({0x81, 0x40, 0x81}), Spell(0) + Bytes({0x81}), 1},

    // A converted pair is stepped over: its replacement (E7 and C2 here) would otherwise
    // lead a new pair with the 41 that follows.
    {"Big5ReplacementIsNotRetested", kB2G, Bytes({0xA4, 0x40, 0x41}),
     Spell(1255) + Bytes({0x41}), 1},
    {"GbkReplacementIsNotRetested", kG2B, Bytes({0x81, 0xA2, 0x41}), Spell(194) + Bytes({0x41}),
     1},

    // Names between plain bytes.
    {"Big5Mixed", kB2G, Bytes({'[', 0xA4, 0x40, 0xA4, 0xA1, ']', 0xA1, 0x40}),
     "[" + Spell(1255) + Spell(1381) + "]" + Spell(313), 3},
    {"GbkMixed", kG2B, Bytes({0x82, 0x40, ' ', 0x81, 0x80, 0x81, 0xFE}),
     Spell(380) + " " + Spell(126) + Spell(378), 3},
};

INSTANTIATE_TEST_SUITE_P(TextConversion, ConversionCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The conversions keep no state: the same text gives the same result in any order of calls.
TEST_F(SpelledTables, ConvertingAgainGivesTheSameResult) {
  const std::vector<std::pair<Direction, std::string>> texts = {
      {kB2G, Bytes({0xA4, 0x40, 0xA4, 0xA1})},
      {kG2B, Bytes({0xFE, 0xFE, 0x81, 0x40})},
      {kB2G, Bytes({0xFD, 0xFE, 'x', 0xA0, 0x41})},
      {kG2B, Bytes({0x82, 0x40, 0xC8, 0xFD})},
  };
  std::vector<std::string> first;
  for (const auto& [direction, text] : texts) first.push_back(Convert(direction, text));
  for (std::size_t i = texts.size(); i-- > 0;) {
    EXPECT_EQ(Convert(texts[i].first, texts[i].second), first[i]) << i;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(Convert(texts[i].first, texts[i].second), first[i]) << i;
  }
}

TEST(TextConversionTest, AbsentTableReturnsTheArgument) {
  const std::string texts[] = {"", Bytes({0xA4, 0x40}), Bytes({0x81, 0x40, 0x41}), "abc"};
  for (const std::string& text : texts) {
    EXPECT_EQ(Big5ToGbk(text, nullptr), text);
    EXPECT_EQ(GbkToBig5(text, nullptr), text);
    // An empty table in memory holds no entry at all.
    EXPECT_EQ(Big5ToGbk(text, std::span<const std::uint8_t>()), text);
    EXPECT_EQ(GbkToBig5(text, std::span<const std::uint8_t>()), text);
  }
}

// A table that ends early, as a file or in memory: a lookup that gets fewer than two bytes
// leaves its pair unchanged, and lookups before and after it still work.
TEST(TextConversionTest, ShortTableLeavesPairsPastItsEndUnchanged) {
  TempFolder folder;
  // Ends after byte 1255, so the Big5 pair A4 40 (bytes 1255 and 1256) gets only one byte.
  const std::string big5Bytes = SpelledBig5Table(1256);
  // Ends one byte short of the entry of FE FE, the last one.
  const std::string gbkBytes = SpelledGbkTable(kGbkToBig5TableSize - 1);
  auto big5 = ConversionTable::Open(folder.Write("big5.txt", big5Bytes));
  auto gbk = ConversionTable::Open(folder.Write("gbk.txt", gbkBytes));
  ASSERT_NE(big5, nullptr);
  ASSERT_NE(gbk, nullptr);

  struct Case {
    Direction direction;
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {kB2G, Bytes({0xA4, 0x40}), Bytes({0xA4, 0x40})},
      {kB2G, Bytes({0xFD, 0xFE}), Bytes({0xFD, 0xFE})},
      {kB2G, Bytes({0xA0, 0x41, 0xA4, 0x40, 0xA1, 0x40}),
       Spell(1) + Bytes({0xA4, 0x40}) + Spell(313)},
      {kG2B, Bytes({0xFE, 0xFE}), Bytes({0xFE, 0xFE})},
      {kG2B, Bytes({0xFE, 0xFE, 0xFE, 0xFD}), Bytes({0xFE, 0xFE}) + Spell(47876)},
  };
  for (const Case& c : cases) {
    const std::string result = c.direction == kB2G ? Big5ToGbk(c.input, big5.get())
                                                   : GbkToBig5(c.input, gbk.get());
    EXPECT_EQ(result, c.expected) << ::testing::PrintToString(c.input);
    const std::string inMemory = c.direction == kB2G ? Big5ToGbk(c.input, AsTable(big5Bytes))
                                                     : GbkToBig5(c.input, AsTable(gbkBytes));
    EXPECT_EQ(inMemory, c.expected) << ::testing::PrintToString(c.input);
  }
}

}  // namespace
}  // namespace san8
