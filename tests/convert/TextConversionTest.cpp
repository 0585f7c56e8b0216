#include "TextConversion.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TableBytes.h"
#include "TempFolder.h"

namespace san8 {
namespace {

using test::TempFolder;

enum class Direction { kBig5ToGbk, kGbkToBig5 };

struct ConversionCase {
  const char* name;
  Direction direction;
  std::string input;
  std::string expected;
  std::size_t lookups;  // table reads the conversion may make
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

// Tables whose entries spell their own offsets, so Spell(o) in a result means "read offset o".
// The Big5 table is longer than its layout, so that only the offset bound keeps lead bytes FE
// and FF out; the GBK table has exactly its layout's size.
class SpelledTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    big5_ = ConversionTable::Open(folder_->Write("big5.txt", SpelledBig5Table(65536))).release();
    gbk_ = ConversionTable::Open(folder_->Write("gbk.txt", SpelledGbkTable(47880))).release();
  }
  static void TearDownTestSuite() {
    delete big5_;
    delete gbk_;
    delete folder_;
  }

  static std::string Convert(Direction direction, const std::string& text) {
    return direction == Direction::kBig5ToGbk ? Big5ToGbk(text, big5_) : GbkToBig5(text, gbk_);
  }
  static std::size_t Lookups() { return big5_->LookupCount() + gbk_->LookupCount(); }

  static TempFolder* folder_;
  static ConversionTable* big5_;
  static ConversionTable* gbk_;
};
TempFolder* SpelledTables::folder_ = nullptr;
ConversionTable* SpelledTables::big5_ = nullptr;
ConversionTable* SpelledTables::gbk_ = nullptr;

class ConversionCases : public SpelledTables,
                        public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionCases, ConvertsExactlyThePairsOfTheSourceEncoding) {
  const ConversionCase& c = GetParam();
  const std::size_t before = Lookups();
  const std::string result = Convert(c.direction, c.input);
  EXPECT_EQ(result, c.expected);
  EXPECT_EQ(result.size(), c.input.size());
  EXPECT_EQ(Lookups() - before, c.lookups);
}

constexpr Direction kB2G = Direction::kBig5ToGbk;
constexpr Direction kG2B = Direction::kGbkToBig5;

const ConversionCase kCases[] = {
    // Nothing to pair: no table is read.
    {"Big5Empty", kB2G, "", "", 0},
    {"GbkEmpty", kG2B, "", "", 0},
    {"Big5OneLeadByte", kB2G, Bytes({0xA4}), Bytes({0xA4}), 0},
    {"GbkOneLeadByte", kG2B, Bytes({0x81}), Bytes({0x81}), 0},
    {"Big5Ascii", kB2G, "Zhang Fei, 1~2", "Zhang Fei, 1~2", 0},
    {"GbkAscii", kG2B, "Zhao Yun @ [x]", "Zhao Yun @ [x]", 0},

    // Big5 entry offsets: 2e - 1 with e = (lead - A0) * 157 + t.
    {"Big5A440", kB2G, Bytes({0xA4, 0x40}), Spell(1255), 1},
    {"Big5A4A1", kB2G, Bytes({0xA4, 0xA1}), Spell(1381), 1},
    {"Big5A041", kB2G, Bytes({0xA0, 0x41}), Spell(1), 1},
    {"Big5A140", kB2G, Bytes({0xA1, 0x40}), Spell(313), 1},
    {"Big5A47E", kB2G, Bytes({0xA4, 0x7E}), Spell(1379), 1},
    {"Big5A4FE", kB2G, Bytes({0xA4, 0xFE}), Spell(1567), 1},
    {"Big5FDFE", kB2G, Bytes({0xFD, 0xFE}), Spell(29513), 1},
    {"Big5AsciiLetterIsATrail", kB2G, Bytes({0xA4, 'A'}), Spell(1257), 1},

    // Big5 pairs outside the table, and bytes that are no lead.
    {"Big5A040BeforeTheFirstEntry", kB2G, Bytes({0xA0, 0x40}), Bytes({0xA0, 0x40}), 0},
    {"Big5LeadFE", kB2G, Bytes({0xFE, 0x40}), Bytes({0xFE, 0x40}), 0},
    {"Big5LeadFEHigh", kB2G, Bytes({0xFE, 0xFE}), Bytes({0xFE, 0xFE}), 0},
    {"Big5LeadFF", kB2G, Bytes({0xFF, 0xA1}), Bytes({0xFF, 0xA1}), 0},
    {"Big5Lead9F", kB2G, Bytes({0x9F, 0x40}), Bytes({0x9F, 0x40}), 0},
    {"Big5Trail3F", kB2G, Bytes({0xA4, 0x3F}), Bytes({0xA4, 0x3F}), 0},
    {"Big5Trail7F", kB2G, Bytes({0xA4, 0x7F}), Bytes({0xA4, 0x7F}), 0},
    {"Big5Trail80", kB2G, Bytes({0xA4, 0x80}), Bytes({0xA4, 0x80}), 0},
    {"Big5TrailA0", kB2G, Bytes({0xA4, 0xA0}), Bytes({0xA4, 0xA0}), 0},
    {"Big5TrailFF", kB2G, Bytes({0xA4, 0xFF}), Bytes({0xA4, 0xFF}), 0},

    // GBK entry offsets: 2e with e = (lead - 81) * 190 + t, 7F taking no position.
    {"Gbk8140", kG2B, Bytes({0x81, 0x40}), Spell(0), 1},
    {"Gbk817E", kG2B, Bytes({0x81, 0x7E}), Spell(124), 1},
    {"Gbk8180", kG2B, Bytes({0x81, 0x80}), Spell(126), 1},
    {"Gbk81FE", kG2B, Bytes({0x81, 0xFE}), Spell(378), 1},
    {"Gbk8240", kG2B, Bytes({0x82, 0x40}), Spell(380), 1},
    {"GbkFEFEIsTheLastEntry", kG2B, Bytes({0xFE, 0xFE}), Spell(47878), 1},
    {"GbkAsciiLetterIsATrail", kG2B, Bytes({0x81, 'A'}), Spell(2), 1},

    // GBK bytes that are no lead or no trail.
    {"GbkLead80", kG2B, Bytes({0x80, 0x40}), Bytes({0x80, 0x40}), 0},
    {"GbkLeadFF", kG2B, Bytes({0xFF, 0x40}), Bytes({0xFF, 0x40}), 0},
    {"GbkTrail3F", kG2B, Bytes({0x81, 0x3F}), Bytes({0x81, 0x3F}), 0},
    {"GbkTrail7F", kG2B, Bytes({0x81, 0x7F}), Bytes({0x81, 0x7F}), 0},
    {"GbkTrailFF", kG2B, Bytes({0x81, 0xFF}), Bytes({0x81, 0xFF}), 0},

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
  }
}

// A table that ends early: a lookup that gets fewer than two bytes leaves its pair unchanged,
// and lookups before and after it still work.
TEST(TextConversionTest, ShortTableLeavesPairsPastItsEndUnchanged) {
  TempFolder folder;
  // Ends after byte 1255, so the Big5 pair A4 40 (bytes 1255 and 1256) gets only one byte.
  auto big5 = ConversionTable::Open(folder.Write("big5.txt", SpelledBig5Table(1256)));
  // Ends after byte 47878, one short of the entry of FE FE.
  auto gbk = ConversionTable::Open(folder.Write("gbk.txt", SpelledGbkTable(47879)));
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
  }
}

}  // namespace
}  // namespace san8
