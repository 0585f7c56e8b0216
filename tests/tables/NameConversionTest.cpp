// Well-known names through the editor's own conversions over the committed tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "ConversionTable.h"
#include "TextConversion.h"

namespace san8 {
namespace {

struct NameCase {
  const char* what;
  std::string big5;
  std::string gbk;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class CommittedTablesConvert : public testing::TestWithParam<NameCase> {
 protected:
  static void SetUpTestSuite() {
    const std::filesystem::path folder = SAN8_COMMITTED_TABLES;
    big5ToGbk_ = ConversionTable::Open(folder / "pureBig52GBKSbyOrder.txt");
    gbkToBig5_ = ConversionTable::Open(folder / "pureGBK2Big5byOrder.txt");
  }
  static void TearDownTestSuite() {
    big5ToGbk_.reset();
    gbkToBig5_.reset();
  }
  static std::unique_ptr<ConversionTable> big5ToGbk_;
  static std::unique_ptr<ConversionTable> gbkToBig5_;
};

std::unique_ptr<ConversionTable> CommittedTablesConvert::big5ToGbk_;
std::unique_ptr<ConversionTable> CommittedTablesConvert::gbkToBig5_;

TEST_P(CommittedTablesConvert, Big5NameToGbk) {
  ASSERT_NE(big5ToGbk_, nullptr);
  EXPECT_EQ(Big5ToGbk(GetParam().big5, big5ToGbk_.get()), GetParam().gbk);
}

TEST_P(CommittedTablesConvert, GbkNameBackToBig5) {
  ASSERT_NE(gbkToBig5_, nullptr);
  EXPECT_EQ(GbkToBig5(GetParam().gbk, gbkToBig5_.get()), GetParam().big5);
}

// Big5 and GBK spelled as bytes.
INSTANTIATE_TEST_SUITE_P(
    Names, CommittedTablesConvert,
    testing::Values(
        NameCase{"ZhangFei", "\xB1\x69\xAD\xB8", "\xD5\xC5\xB7\xC9"},                 // 張飛 / 张飞
        NameCase{"ZhaoYun", "\xBB\xAF\xB6\xB3", "\xD5\xD4\xD4\xC6"},                  // 趙雲 / 赵云
        NameCase{"ZhugeLiang", "\xBD\xD1\xB8\xAF\xAB\x47", "\xD6\xEE\xB8\xF0\xC1\xC1"},  // 諸葛亮
        NameCase{"SimaYi", "\xA5\x71\xB0\xA8\xC5\x74", "\xCB\xBE\xC2\xED\xDC\xB2"},     // 司馬懿
        // 於 and 乾 show as themselves: their simplified forms 于 and 干 would save as 于 and 幹.
        // 於夫羅 / 於夫罗, 孫乾 / 孙乾.
        NameCase{"YuFuluo", "\xA9\xF3\xA4\xD2\xC3\xB9", "\xEC\xB6\xB7\xF2\xC2\xDE"},
        NameCase{"SunQian", "\xAE\x5D\xB0\xAE", "\xCB\xEF\xC7\xAC"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace san8
