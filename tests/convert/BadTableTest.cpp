// Code tables that are empty, cut short or filled with garbage: a conversion keeps the text's
// length, a table that lacks an entry leaves that pair as it was, a failed lookup does not spoil
// the ones after it, and the bytes in memory convert as the file does.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "TableBytes.h"
#include "TableLayout.h"
#include "TempFolder.h"
#include "TextConversion.h"

namespace san8 {
namespace {

using test::TempFolder;

std::string Garbage(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

// Every lead byte from 80 on, each before the trail bytes at the edges of both encodings'
// ranges, then random texts with and without room for a last pair.
std::vector<std::string> Texts() {
  std::vector<std::string> texts = {""};
  const unsigned trails[] = {0x00, 0x3F, 0x40, 0x41, 0x7E, 0x7F, 0x80, 0xA0, 0xA1, 0xFE, 0xFF};
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    std::string text;
    for (unsigned trail : trails) {
      text.push_back(static_cast<char>(lead));
      text.push_back(static_cast<char>(trail));
    }
    texts.push_back(text);
  }
  std::mt19937 random(17);
  for (std::size_t length = 1; length <= 41; ++length) texts.push_back(Garbage(length, random()));
  return texts;
}

struct BadTable {
  const char* label;
  std::size_t big5Size;
  std::size_t gbkSize;
  bool convertsNothing;  // not one whole entry in it
};

void PrintTo(const BadTable& c, std::ostream* out) { *out << c.label; }

class BadTableTest : public ::testing::TestWithParam<BadTable> {
 protected:
  struct Tables {
    std::string big5Bytes;
    std::string gbkBytes;
    std::unique_ptr<ConversionTable> big5;
    std::unique_ptr<ConversionTable> gbk;
  };

  // Garbage tables of the given sizes, as files and in memory; a table of the full size holds
  // the same bytes, only more.
  Tables Open(std::size_t big5Size, std::size_t gbkSize) {
    const std::string tag = std::to_string(big5Size) + "-" + std::to_string(gbkSize);
    Tables tables{Garbage(kBig5ToGbkTableSize, 1).substr(0, big5Size),
                  Garbage(kGbkToBig5TableSize, 2).substr(0, gbkSize), nullptr, nullptr};
    tables.big5 = ConversionTable::Open(folder_.Write("big5-" + tag, tables.big5Bytes));
    tables.gbk = ConversionTable::Open(folder_.Write("gbk-" + tag, tables.gbkBytes));
    EXPECT_NE(tables.big5, nullptr);
    EXPECT_NE(tables.gbk, nullptr);
    return tables;
  }

  TempFolder folder_;
};

TEST_P(BadTableTest, KeepsTheLengthAndConvertsOnlyWhatTheTableHolds) {
  const BadTable& c = GetParam();
  const Tables bad = Open(c.big5Size, c.gbkSize);
  const Tables full = Open(kBig5ToGbkTableSize, kGbkToBig5TableSize);
  ASSERT_TRUE(bad.big5 && bad.gbk && full.big5 && full.gbk);

  const std::vector<std::string> texts = Texts();
  std::vector<std::string> forward;
  for (const std::string& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    const std::string results[][2] = {
        {Big5ToGbk(text, bad.big5.get()), Big5ToGbk(text, full.big5.get())},
        {GbkToBig5(text, bad.gbk.get()), GbkToBig5(text, full.gbk.get())},
    };
    // The same bytes in memory convert as the file does.
    EXPECT_EQ(Big5ToGbk(text, AsTable(bad.big5Bytes)), results[0][0]);
    EXPECT_EQ(GbkToBig5(text, AsTable(bad.gbkBytes)), results[1][0]);
    for (const auto& [fromBad, fromFull] : results) {
      ASSERT_EQ(fromBad.size(), text.size());
      if (c.convertsNothing) {
        EXPECT_EQ(fromBad, text);
        continue;
      }
      // A lookup past the table's end leaves its bytes; any other gives what the whole table
      // holds at that place.
      for (std::size_t i = 0; i < text.size(); ++i) {
        EXPECT_TRUE(fromBad[i] == text[i] || fromBad[i] == fromFull[i]) << "byte " << i;
      }
      forward.push_back(fromBad);
    }
  }

  // The same texts the other way round: what a failed lookup leaves behind in the stream must
  // not change the result of a later one.
  std::size_t k = forward.size();
  for (std::size_t t = texts.size(); t-- > 0 && !c.convertsNothing;) {
    const std::string& text = texts[t];
    EXPECT_EQ(GbkToBig5(text, bad.gbk.get()), forward[--k]) << t;
    EXPECT_EQ(Big5ToGbk(text, bad.big5.get()), forward[--k]) << t;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BadTableTest,
    ::testing::Values(
        BadTable{"Empty", 0, 0, true}, BadTable{"OneByte", 1, 1, true},
        // Byte 0 of the Big5 table belongs to no entry.
        BadTable{"NoWholeEntry", 2, 1, true}, BadTable{"CutInsideAnEntry", 1002, 1001, false},
        BadTable{"CutHalfway", kBig5ToGbkTableSize / 2, kGbkToBig5TableSize / 2, false},
        BadTable{"GarbageOfTheFullSize", kBig5ToGbkTableSize, kGbkToBig5TableSize, false}),
    [](const ::testing::TestParamInfo<BadTable>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace san8
